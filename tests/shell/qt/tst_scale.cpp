// The view on a high-density screen: the canvas is drawn at the screen's device pixel ratio and
// follows a change of it from one pass to the next, while the window keeps its logical size and the
// game its logical coordinates. The offscreen platform changes its screen's density on request.
#include "ShellTestSupport.h"

#include "canvas/CBitmap.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CZelvikApp.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>

namespace {

// The screen's logical dots per inch through the offscreen platform's own configuration: twice
// its base of 96 makes a device pixel ratio of 2.
bool SetScreenDpi(int dpi)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return false;
    using Getter = QJsonObject (*)(QPlatformNativeInterface*);
    using Setter = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto get = reinterpret_cast<Getter>(native->nativeResourceForIntegration("configuration"));
    auto set = reinterpret_cast<Setter>(native->nativeResourceForIntegration("setConfiguration"));
    if (!get || !set)
        return false;
    QJsonObject configuration = get(native);
    QJsonArray screens = configuration.value(QStringLiteral("screens")).toArray();
    if (screens.isEmpty())
        return false;
    QJsonObject screen = screens.at(0).toObject();
    screen.insert(QStringLiteral("logicalDpi"), dpi);
    screens.replace(0, screen);
    configuration.insert(QStringLiteral("screens"), screens);
    set(configuration, native);
    return true;
}

COLORREF DevicePixel(const CBitmap& frame, int x, int y)
{
    return ColorrefFromPixel(frame.Pixels()[y * frame.Width() + x]);
}

} // namespace

class TestScale : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetScreenDpi(96); }
    void scaleChangeBetweenPassesRedrawsAtTheNewRatio();
};

void TestScale::scaleChangeBetweenPassesRedrawsAtTheNewRatio()
{
    CGameFolder folder;
    CRecordingServices services;
    WriteQuestionPool();
    CZelvikApp app;
    QVERIFY(app.InitInstance());
    CZelvikView* view = app.GetMainFrame()->GetView();
    QVERIFY(QTest::qWaitForWindowExposed(app.GetMainFrame()));
    QTRY_VERIFY(view->ShownFrame());
    QCOMPARE(view->FrameRatio(), 1.0);
    QCOMPARE(view->ShownFrame()->Width(), 640);
    QCOMPARE(view->ShownFrame()->Height(), 480);

    struct Step {
        int dpi;
        double ratio;
        int width, height; // of the frame, in device pixels
    };
    const Step steps[] = { { 192, 2.0, 1280, 960 }, { 144, 1.5, 960, 720 }, { 96, 1.0, 640, 480 } };
    for (const Step& step : steps) {
        QVERIFY(SetScreenDpi(step.dpi));
        QTRY_COMPARE(view->devicePixelRatioF(), step.ratio);
        // The next pass draws at the new ratio.
        const int passes = view->PassCount();
        QTRY_VERIFY(view->PassCount() > passes && view->FrameRatio() == step.ratio);
        const CBitmap* frame = view->ShownFrame();
        QVERIFY(frame);
        QCOMPARE(frame->Width(), step.width);
        QCOMPARE(frame->Height(), step.height);
        QCOMPARE(view->size(), QSize(CZelvikView::kClientWidth, CZelvikView::kClientHeight));
        // The Start button's light top line, (450, 360) to (598, 360), one scaled pixel high, and
        // the face below it.
        const auto edge = [&step](int v) { return static_cast<int>(v * step.ratio + 0.5); };
        QCOMPARE(DevicePixel(*frame, edge(460), edge(360)), RGB(255, 255, 255));
        QCOMPARE(DevicePixel(*frame, edge(460), edge(361) - 1), RGB(255, 255, 255));
        QCOMPARE(DevicePixel(*frame, edge(460), edge(361)), RGB(255, 240, 245));
    }

    // The game still takes its clicks in logical pixels: the Start button starts the test.
    QVERIFY(SetScreenDpi(192));
    QTRY_COMPARE(view->FrameRatio(), 2.0);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(525, 380));
    QTRY_COMPARE(app.GetDocument()->m_questionView.GetState(), STATE_ASKING);
}

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
