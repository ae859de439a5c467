// zelvik-check [--style] [folder]: checks the question files 1 to 155 (by default those in
// Data/question under the current folder) and reports by file and line what would go wrong in
// play, or with --style where they leave the house style of docs/writing-questions.md.
// Exit status: 0 all well, 1 problems found, 2 usage error.

#include "platform/Path.h"
#include "tools/check/QuestionCheck.h"
#include "tools/check/StyleCheck.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

const char* const kUsage = "使い方: zelvik-check [--style] [フォルダ]\n"
                           "  フォルダの 1.txt から 155.txt まで (省略すると Data/question) を調べます。\n"
                           "  --style  ゲームで困ることの代わりに、書き方の決まりを調べます\n"
                           "           (表記表、選択肢の言い直し、ファイルをまたいだ同じ文)。\n"
                           "  終了コード: 0 問題なし、1 問題あり、2 使い方の誤り\n";

bool IsFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = GamePath("Data/question");
    bool style = false;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--style" && !style) {
            style = true;
            continue;
        }
        if (arg.empty() || arg[0] == '-') {
            std::fprintf(stderr, "zelvik-check: 知らないオプションです: %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
        if (folderGiven) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        folderGiven = true;
        folder = arg;
        // "pool/" names the same folder as "pool"; keep the file names in the report clean.
        while (folder.size() > 1 && folder.back() == kPathSeparator)
            folder.pop_back();
    }
    if (!IsFolder(folder)) {
        std::fprintf(stderr, "zelvik-check: フォルダがありません: %s\n", folder.c_str());
        return 2;
    }

    const std::vector<CFinding> findings = style ? CheckStyleFolder(folder) : CheckQuestionFolder(folder);
    std::string lastFile;
    int files = 0;
    for (const CFinding& finding : findings) {
        std::printf("%s\n", FormatFinding(finding).c_str());
        if (finding.file != lastFile) {
            lastFile = finding.file;
            ++files;
        }
    }
    const int total = kLastQuestionFile - kFirstQuestionFile + 1;
    if (findings.empty()) {
        std::printf("問題なし: %d 個の問題ファイルを調べました\n", total);
        return 0;
    }
    std::printf("%zu 件の問題 (%d 個のファイル、%d 個中)\n", findings.size(), files, total);
    return 1;
}
