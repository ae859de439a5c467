#include "shell/qt/ShellProbe.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>

namespace {

// The game for the single-instance test and the benchmarks. Only this test build reads these
// variables:
//   ZELVIK_TEST_LOG           a file that gets a line for every activation of the running copy
//   ZELVIK_BENCH_FIRST_PAINT  print the wall-clock time of the first painted frame to stderr
//   ZELVIK_OPENER             the program that opens files and addresses in place of xdg-open
class CEnvironmentProbe : public IShellProbe {
public:
    void Activation(const QByteArray& line) override
    {
        const QString path = qEnvironmentVariable("ZELVIK_TEST_LOG");
        if (path.isEmpty())
            return;
        QFile log(path);
        if (log.open(QIODevice::Append))
            log.write(line + '\n');
    }

    void FirstPaint() override
    {
        if (qEnvironmentVariableIsSet("ZELVIK_BENCH_FIRST_PAINT"))
            std::fprintf(
                stderr, "first-paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    }

    QString Opener() override { return qEnvironmentVariable("ZELVIK_OPENER"); }
};

} // namespace

int main(int argc, char* argv[])
{
    static CEnvironmentProbe probe;
    SetShellProbe(&probe);
    return RunGame(argc, argv);
}
