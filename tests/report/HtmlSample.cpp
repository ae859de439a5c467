// Writes the HTML report of a finished three-question test as Data/temp.html in the current
// folder, for the browser test.

#include "platform/Sjis.h"
#include "report/Reports.h"

#include <cstdio>
#include <sys/stat.h>

int main()
{
    ::mkdir("Data", 0777);
    CQuestion questions[3];
    const char* titles[] = { "朝ごはん", "休みの日", "好きな色" };
    for (int i = 0; i < 3; ++i) {
        CQuestion& q = questions[i];
        q.m_strTitle = ToSjis(titles[i]);
        q.m_strChoice[0] = ToSjis("パンとコーヒー");
        q.m_strChoice[1] = ToSjis("ご飯と<b>みそ汁</b>");
        q.m_nLastChoice = 1;
        q.m_nAnswer = i == 1 ? 0 : 1;
        q.m_strResultTitle = ToSjis("あなたの心の形");
        q.m_strResultIntro = i == 2 ? "" : ToSjis("朝の過ごし方には、その人らしさが表れます。");
        q.m_strResult[q.m_nAnswer] = ToSjis("落ち着いた人です。A & B < C のように、記号もそのまま届きます。");
    }
    if (!WriteHtmlReport(questions, 3))
        return 1;
    std::puts(HtmlReportPath().c_str());
    return 0;
}
