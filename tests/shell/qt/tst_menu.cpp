// The main window: menu texts, enable states from the state of the test, the commands, the fixed
// window, and what the view passes on to the test object.
#include "ShellTestSupport.h"

#include "canvas/CBitmap.h"
#include "content/OptionFile.h"
#include "platform/VirtualKeys.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

struct CMenuLine {
    const char* text; // null: a separator
};

// Every pull-down's items, the texts exact (access keys included).
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

QMenu* PullDown(CMainFrame& frame, int index)
{
    return frame.menuBar()->actions().at(index)->menu();
}

void OpenEveryPullDown(CMainFrame& frame)
{
    for (QAction* top : frame.menuBar()->actions())
        emit top->menu()->aboutToShow();
}

} // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void menuTextsAndAccessKeys();
    void noShortcutsReachTheGame();
    void enableStatesFollowTheState();
    void returnToTitleDropsTheTest();
    void windowIsFixedAroundTheCanvas();
    void keysMapToTheGamesCodes_data();
    void keysMapToTheGamesCodes();
    void keysReachTheTestObject();
    void pointerPositionIsTheCanvasPosition();
    void timerRedrawsTheCanvas();
    void passesInsideAReportsMessageBoxDrawNothing();
};

void TestMenu::menuTextsAndAccessKeys()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);

    QStringList tops;
    for (const QAction* top : frame.menuBar()->actions())
        tops << top->text();
    QCOMPARE(tops,
        QStringList({ QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
            QStringLiteral("やり直し(&R)"), QStringLiteral("ヘルプ(&H)") }));
    QCOMPARE(MenuTexts(PullDown(frame, 0)),
        QStringList({ QStringLiteral("タイトルに戻る(&T)"), QStringLiteral("--"),
            QStringLiteral("アプリケーションの終了(&X)") }));
    QCOMPARE(MenuTexts(PullDown(frame, 1)), QStringList({ QStringLiteral("オプション(&O)...") }));
    QCOMPARE(MenuTexts(PullDown(frame, 2)),
        QStringList({ QStringLiteral("一つ前の質問に戻る(&B)"), QStringLiteral("--"),
            QStringLiteral("同じ質問で最初からやり直す(&S)"),
            QStringLiteral("別の質問で最初からやり直す(&O)") }));
    QCOMPARE(
        MenuTexts(PullDown(frame, 3)), QStringList({ QStringLiteral("カナリエのバージョン情報(&A)...") }));
}

void TestMenu::noShortcutsReachTheGame()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    const QList<QAction*> actions = frame.findChildren<QAction*>();
    QVERIFY(actions.size() >= 7);
    for (const QAction* action : actions)
        QVERIFY2(action->shortcuts().isEmpty(), qPrintable(action->text()));
}

void TestMenu::enableStatesFollowTheState()
{
    CGameFolder folder;
    WriteQuestionPool();
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    QAction* testCommands[]
        = { frame.m_pReturnTitle, frame.m_pBackQuestion, frame.m_pRestartSame, frame.m_pRestartOther };
    // The states are refreshed from any pull-down, as each is about to open.
    for (int menu = 0; menu < 4; ++menu) {
        document.m_questionView.ResetToTitle();
        emit PullDown(frame, menu)->aboutToShow();
        for (QAction* action : testCommands)
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        QVERIFY(frame.m_pEditOptions->isEnabled());
        QVERIFY(frame.m_pExit->isEnabled());
        QVERIFY(frame.m_pAbout->isEnabled());

        // Enter on the title starts a test, once a pass has shown its button.
        QTest::qWait(150);
        QTest::keyClick(frame.GetView(), Qt::Key_Return);
        QCOMPARE(document.m_questionView.GetState(), STATE_ASKING);
        emit PullDown(frame, menu)->aboutToShow();
        for (QAction* action : testCommands)
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        QVERIFY(!frame.m_pEditOptions->isEnabled());
        QVERIFY(frame.m_pExit->isEnabled());
        QVERIFY(frame.m_pAbout->isEnabled());
    }
    QVERIFY(services.messages.shown.empty());
}

void TestMenu::returnToTitleDropsTheTest()
{
    CGameFolder folder;
    WriteQuestionPool();
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.GetView(), Qt::Key_Return);
    QCOMPARE(document.m_questionView.GetState(), STATE_ASKING);

    OpenEveryPullDown(frame);
    frame.m_pReturnTitle->trigger();
    QCOMPARE(document.m_questionView.GetState(), STATE_TITLE);
    QTest::qWait(250);
    // No report was made on the way.
    QVERIFY(services.launcher.launches.empty());
    QVERIFY(!QFile::exists(QStringLiteral("Data/temp.txt")));
}

void TestMenu::windowIsFixedAroundTheCanvas()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.GetView()->size(), QSize(630, 460));
    QCOMPARE(frame.minimumSize(), frame.maximumSize());
    QVERIFY(!(frame.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The view sits right under the menu bar, at the client area's left edge.
    QCOMPARE(frame.GetView()->mapTo(&frame, QPoint(0, 0)), QPoint(0, frame.menuBar()->height()));
    QCOMPARE(frame.windowTitle(), QStringLiteral("カナリエ"));
}

void TestMenu::keysMapToTheGamesCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<uint>("vk");

    QTest::newRow("Return") << int(Qt::Key_Return) << VK_RETURN;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << VK_RETURN;
    QTest::newRow("Space") << int(Qt::Key_Space) << VK_SPACE;
    QTest::newRow("Up") << int(Qt::Key_Up) << VK_UP;
    QTest::newRow("Down") << int(Qt::Key_Down) << VK_DOWN;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << VK_ESCAPE;
    QTest::newRow("letter A") << int(Qt::Key_A) << uint('A');
    QTest::newRow("digit 7") << int(Qt::Key_7) << uint('7');
    // Qt's codes of these characters equal the codes of Up, Down and Space: they must not pass.
    QTest::newRow("ampersand is not Up") << int(Qt::Key_Ampersand) << 0xFFu;
    QTest::newRow("parenleft is not Down") << int(Qt::Key_ParenLeft) << 0xFFu;
    QTest::newRow("Alt goes to the menu bar") << int(Qt::Key_Alt) << 0u;
}

void TestMenu::keysMapToTheGamesCodes()
{
    QFETCH(int, key);
    QFETCH(uint, vk);
    QCOMPARE(CZelvikView::VirtualKeyFor(key), vk);
}

void TestMenu::keysReachTheTestObject()
{
    CGameFolder folder;
    WriteQuestionPool();
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CZelvikView* view = frame.GetView();

    // Space starts a test like Enter; Down then Up move the highlight; Tab reaches the game too
    // (it clears the highlight) instead of moving the focus away.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(document.m_questionView.GetState(), STATE_ASKING);
    QTest::qWait(150);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(document.m_questionView.GetHighlight(), 0);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(document.m_questionView.GetHighlight(), 1);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(document.m_questionView.GetHighlight(), 0);
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(document.m_questionView.GetHighlight(), -1);
    QVERIFY(view->hasFocus() || QApplication::focusWidget() == view);
    // An auto-repeated key-down counts as a press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(view, &repeat);
    QCOMPARE(document.m_questionView.GetHighlight(), 0);
    // Enter chooses the highlighted choice.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(document.m_questionView.GetQuestion(0).m_nAnswer, 0);
}

void TestMenu::pointerPositionIsTheCanvasPosition()
{
    CGameFolder folder;
    WriteQuestionPool();
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CZelvikView* view = frame.GetView();
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(document.m_questionView.GetChoiceRect(1).right > 0);

    const RECT rc = document.m_questionView.GetChoiceRect(1);
    // Just inside the top-left corner of the second choice, then just outside it.
    QTest::mouseMove(view, QPoint(rc.left, rc.top));
    QCOMPARE(document.m_questionView.GetHighlight(), 1);
    // The pink frame shows on the window at once: its left edge, one row below the top.
    const CBitmap* shown = view->ShownFrame();
    QVERIFY(shown);
    QCOMPARE(shown->Pixels()[(rc.top + 1) * 640 + rc.left], PixelFromColorref(RGB(255, 20, 148)));
    QTest::mouseMove(view, QPoint(rc.left, rc.bottom));
    QVERIFY(document.m_questionView.GetHighlight() != 1);

    // A click in the choice answers the question.
    const QPoint inside((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    QTest::mouseMove(view, inside);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inside);
    QTRY_COMPARE(document.m_questionView.GetQuestion(0).m_nAnswer, 1);
    // The right button is not the game's.
    const RECT first = document.m_questionView.GetChoiceRect(0);
    const QPoint firstInside((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, firstInside);
    QTest::qWait(150);
    QCOMPARE(document.m_questionView.GetQuestion(0).m_nAnswer, 1);
}

void TestMenu::timerRedrawsTheCanvas()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const CBitmap* first = frame.GetView()->ShownFrame();
    QVERIFY(first);
    QCOMPARE(first->Width(), 640);
    QCOMPARE(first->Height(), 480);
    // The timer keeps running passes, though the title screen waits for the player.
    const int passes = frame.GetView()->PassCount();
    QTRY_VERIFY(frame.GetView()->PassCount() >= passes + 3);
}

void TestMenu::passesInsideAReportsMessageBoxDrawNothing()
{
    CGameFolder folder;
    WriteQuestionPool();
    QVERIFY(WriteOptionFile(COptions { 1, 1, 0, 0 }));
    CRecordingServices services;
    // The text report's launch fails, so the report step shows a message box. While it is open,
    // paints of the view run passes nested in the one that made the report (a timer does not
    // fire again inside its own tick): they must draw nothing and start no second report.
    services.launcher.failEveryLaunch = true;
    CZelvikDoc document;
    CMainFrame frame(&document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CZelvikView* view = frame.GetView();
    std::vector<bool> whileOpenWhite;
    int stateWhileOpen = -1;
    services.messages.onShow = [&] {
        stateWhileOpen = document.m_questionView.GetState();
        for (int paint = 0; paint < 3; ++paint) {
            const int before = view->PassCount();
            view->update();
            QTRY_VERIFY(view->ShownFrame() && view->PassCount() > before);
            const CBitmap* shown = view->ShownFrame();
            whileOpenWhite.push_back(shown->Pixels()[320 * 640 + 100] == 0x00FFFFFF
                && shown->Pixels()[380 * 640 + 525] == 0x00FFFFFF);
        }
    };

    // Start, choose the first choice, put the focus on the button and press it: all by keys.
    QTest::qWait(150);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::qWait(150);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(document.m_questionView.GetQuestion(0).m_nAnswer, 0);
    QTest::qWait(150);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(document.m_questionView.GetState(), STATE_FINISHED);

    QTRY_COMPARE(document.m_questionView.GetState(), STATE_TITLE);
    QCOMPARE(stateWhileOpen, STATE_REPORTING);
    QCOMPARE(whileOpenWhite, std::vector<bool>({ true, true, true }));
    // The nested passes started no second report.
    QCOMPARE(services.launcher.launches.size(), size_t(1));
    QCOMPARE(services.messages.shown.size(), size_t(1));
    QCOMPARE(services.messages.shown[0].text, QStringLiteral("メモ帳が起動できません"));
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
