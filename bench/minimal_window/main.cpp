// The smallest window that does what the game's window does: a menu bar, and a 630 x 460 image
// repainted every 100 ms. compare_startup.sh measures the game against it.
#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class CCanvasWidget : public QWidget {
public:
    CCanvasWidget()
        : m_image(640, 480, QImage::Format_RGB32)
    {
        setFixedSize(630, 460);
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // A fresh image each tick, as the game draws a fresh canvas.
            m_image = QImage(640, 480, QImage::Format_RGB32);
            m_image.fill(qRgb(255, 255, 255 - (m_nTick++ % 64)));
            repaint();
        });
        m_timer.start(100);
        m_image.fill(Qt::white);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
        if (!m_bPainted) {
            m_bPainted = true;
            if (qEnvironmentVariableIsSet("ZELVIK_BENCH_FIRST_PAINT"))
                std::fprintf(stderr, "first-paint %lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        }
    }

private:
    QImage m_image;
    QTimer m_timer;
    int m_nTick = 0;
    bool m_bPainted = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : { "File", "Edit", "Redo", "Help" })
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.setCentralWidget(new CCanvasWidget);
    window.setWindowTitle(QStringLiteral("minimal"));
    window.show();
    return QApplication::exec();
}
