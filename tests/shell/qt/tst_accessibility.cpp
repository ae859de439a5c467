// What assistive tools get from the game: the canvas as a tree of texts, choices and the button, built
// from the test object's state and published once laid out; actions that do what a click does; the
// events and sentences as the player moves; and names on every control of the menu's dialogs.
#include "ShellTestSupport.h"

#include "content/Globals.h"
#include "content/OptionFile.h"
#include "platform/Sjis.h"
#include "shell/qt/CAboutDlg.h"
#include "shell/qt/CEditOptionDlg.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"
#include "shell/qt/ShellText.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

// Question file n: heading "見出しn", text "n番の質問", and 2 to 4 choices "n番の答えk", so every text
// on a screen tells which file it came from, and the number of choices changes between questions.
// A test may ask for one number of choices in every file.
int g_nFixedChoices = 0;

int ChoiceCountOf(int n)
{
    return g_nFixedChoices ? g_nFixedChoices : 2 + n % 3;
}

QString HeadingOf(int n)
{
    return QStringLiteral("見出し%1").arg(n);
}

// With seven choices the text runs over several lines, so that the choices cover the button.
QString TextOf(int n)
{
    const QString text = QStringLiteral("%1番の質問").arg(n);
    return g_nFixedChoices == 7 ? text + QStringLiteral("、とても長い質問の本文です。").repeated(23) : text;
}

QString ChoiceOf(int n, int k)
{
    return QStringLiteral("%1番の答え%2").arg(n).arg(k + 1);
}

// What a question says when it appears: the heading and the text, each ending in a pause, then the
// choices' count and the keys.
QString QuestionDescriptionOf(int n)
{
    return HeadingOf(n) + QStringLiteral("。") + TextOf(n)
        + QStringLiteral("。選択肢は%1つです。").arg(ChoiceCountOf(n))
        + QStringLiteral("上下の矢印キーで選び、EnterキーかSpaceキーで答えます。");
}

void WriteNumberedPool()
{
    for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
        QString text = HeadingOf(n) + "\r\n\\\r\n" + TextOf(n) + "\r\n\\\r\n";
        for (int k = 0; k < ChoiceCountOf(n); ++k)
            text += ChoiceOf(n, k) + "\r\n";
        text += QStringLiteral("\\\r\n診断\r\n\\\r\n\\\r\n");
        for (int k = 0; k < ChoiceCountOf(n); ++k)
            text += QStringLiteral("結果%1\r\n").arg(k + 1);
        const QByteArray utf8 = text.toUtf8();
        const CString sjis = ToSjis(std::string_view(utf8.constData(), size_t(utf8.size())));
        QFile file(QStringLiteral("Data/question/%1.txt").arg(n));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sjis.data(), qint64(sjis.size()));
    }
}

void WaitPasses(CZelvikView* view, int passes)
{
    const int target = view->PassCount() + passes;
    QTRY_VERIFY(view->PassCount() >= target);
}

QString RoleName(QAccessible::Role role)
{
    // Button is another name of the same value.
    if (role == QAccessible::PushButton)
        return QStringLiteral("PushButton");
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// One line per event, as a screen reader would hear about it: "Focus RadioButton 12番の答え1".
QString Describe(QAccessibleEvent* event)
{
    QString line = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type()));
    if (event->type() == QAccessible::StateChanged) {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        line += changed.checked ? QStringLiteral(":checked") : QString();
        line += changed.disabled ? QStringLiteral(":disabled") : QString();
        line += changed.focused ? QStringLiteral(":focused") : QString();
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface)
        return line + QStringLiteral(" (none)");
    return line + ' ' + RoleName(iface->role()) + ' ' + iface->text(QAccessible::Name);
}

QStringList g_events;

void RecordEvent(QAccessibleEvent* event)
{
    // Only the view's own events: it and the items on its canvas.
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface)
        return;
    const QAccessible::Role role = iface->role();
    if (role == QAccessible::Client || role == QAccessible::StaticText || role == QAccessible::Heading
        || role == QAccessible::RadioButton || role == QAccessible::PushButton
        || role == QAccessible::Notification)
        g_events << Describe(event);
}

// Catches every accessibility event in place of the platform's bridge while it lives.
class CEventLog {
public:
    CEventLog()
        : m_previous(QAccessible::installUpdateHandler(RecordEvent))
    {
        g_events.clear();
    }
    ~CEventLog() { QAccessible::installUpdateHandler(m_previous); }
    QStringList Take() { return std::exchange(g_events, {}); }

private:
    QAccessible::UpdateHandler m_previous;
};

struct CItem {
    QAccessible::Role role;
    QString name;
};

QList<CItem> Children(QAccessibleInterface* view)
{
    QList<CItem> items;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* child = view->child(i);
        items << CItem { child->role(), child->text(QAccessible::Name) };
    }
    return items;
}

QStringList Names(const QList<CItem>& items)
{
    QStringList names;
    for (const CItem& item : items)
        names << item.name;
    return names;
}

QAccessibleInterface* ChildNamed(QAccessibleInterface* view, const QString& name)
{
    for (int i = 0; i < view->childCount(); ++i) {
        if (view->child(i)->text(QAccessible::Name) == name)
            return view->child(i);
    }
    return nullptr;
}

void Press(QAccessibleInterface* item)
{
    QVERIFY(item);
    QVERIFY(item->actionInterface());
    QCOMPARE(
        item->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// A game folder of its own, and the frame with the view focused, as the player has it; the question
// count comes from the option file.
struct CGame {
    explicit CGame(int count, int choices = 0)
    {
        g_nFixedChoices = choices;
        WriteNumberedPool();
        WriteOptionFile(COptions { count, 1, 0, 0 });
        document = std::make_unique<CZelvikDoc>();
        frame = std::make_unique<CMainFrame>(document.get());
        frame->show();
        frame->activateWindow();
        view = frame->GetView();
        accessible = QAccessible::queryAccessibleInterface(view);
    }
    // The title on screen and drawn once, so that its button takes keys and clicks, with the
    // keyboard focus on the view.
    void WaitForTitle()
    {
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTRY_VERIFY(view->hasFocus());
        WaitPasses(view, 1);
    }
    // Enter on the title, and the pass that draws the first question.
    void StartByKey()
    {
        QTest::keyClick(view, Qt::Key_Return);
        WaitPasses(view, 1);
    }
    CQuestionView& Test() { return document->m_questionView; }
    int FileNo() { return Test().GetFileNo(Test().GetCurrent()); }

    CGameFolder folder;
    CRecordingServices services;
    std::unique_ptr<CZelvikDoc> document;
    std::unique_ptr<CMainFrame> frame;
    CZelvikView* view = nullptr;
    QAccessibleInterface* accessible = nullptr;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titleScreenTree();
    void questionScreenTree();
    void lastQuestionsButtonShowsTheResult();
    void actionsDoWhatAClickDoes();
    void hiddenButtonTakesNoPress();
    void questionIsPublishedOnceLaidOut();
    void pressOnAScreenLeftBeforeItsPassGoesNowhere();
    void choiceUnderTheButtonLeavesTheButtonAlone();
    void eventsFollowThePlayer();
    void endOfTestIsAnnounced();
    void idlePassesAnnounceNothing();
    void pressWaitsWhileADialogIsOpen();
    void focusIsToldOnlyWithTheKeyboardFocus();
    void dialogControlsAreNamed();
};

// Events reach an update handler only while the platform says a tool listens, as it does when a
// screen reader runs.
void TestAccessibility::initTestCase()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QVERIFY(integration && integration->accessibility());
    integration->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::titleScreenTree()
{
    CGame game(3);
    game.WaitForTitle();

    QAccessibleInterface* view = game.accessible;
    QVERIFY(view);
    QCOMPARE(view->role(), QAccessible::Client);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("カナリエ"));
    const QList<CItem> items = Children(view);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].role, QAccessible::StaticText);
    QCOMPARE(items[0].name, QStringLiteral("カナリエ"));
    QCOMPARE(items[1].role, QAccessible::PushButton);
    QCOMPARE(items[1].name, QStringLiteral("スタート"));

    QAccessibleInterface* start = view->child(1);
    QCOMPARE(start->parent(), view);
    QCOMPARE(view->indexOfChild(start), 1);
    const QAccessible::State state = start->state();
    QVERIFY(state.focused);
    QVERIFY(state.focusable);
    QVERIFY(!state.disabled);
    QVERIFY(!state.invisible);
    QCOMPARE(view->focusChild(), start);
    // One object has the focus: a reader that walks the tree for it lands on Start, not the view.
    QVERIFY(game.view->hasFocus());
    QVERIFY(!view->state().focused);
    // The button lies where it is drawn, and is found there.
    const QRect onScreen(game.view->mapToGlobal(QPoint(450, 360)), QSize(148, 38));
    QCOMPARE(start->rect(), onScreen);
    QCOMPARE(view->childAt(onScreen.center().x(), onScreen.center().y()), start);
    QCOMPARE(
        start->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    QVERIFY(!view->child(0)->actionInterface() || view->child(0)->actionInterface()->actionNames().isEmpty());
}

void TestAccessibility::questionScreenTree()
{
    CGame game(3);
    game.WaitForTitle();
    game.StartByKey();

    QAccessibleInterface* view = game.accessible;
    const int n = game.FileNo();
    // Names for the ear: no slash, no drawn arrow.
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("問題1（全3問）"));
    QCOMPARE(view->text(QAccessible::Description), QuestionDescriptionOf(n));
    const QList<CItem> items = Children(view);
    QStringList expected { QStringLiteral("問題1（全3問）"), HeadingOf(n), TextOf(n) };
    for (int k = 0; k < ChoiceCountOf(n); ++k)
        expected << ChoiceOf(n, k);
    expected << QStringLiteral("次の質問へ");
    QCOMPARE(Names(items), expected);
    QCOMPARE(items[0].role, QAccessible::StaticText);
    QCOMPARE(items[1].role, QAccessible::Heading);
    QCOMPARE(items[2].role, QAccessible::StaticText);
    // Every item has a place from the start, the hidden button included: a reader keeps the first
    // answer it gets.
    for (int i = 0; i < view->childCount(); ++i)
        QVERIFY2(!view->child(i)->rect().isEmpty(), qPrintable(view->child(i)->text(QAccessible::Name)));
    QVERIFY(view->state().focused);
    for (int k = 0; k < ChoiceCountOf(n); ++k) {
        QCOMPARE(items[3 + k].role, QAccessible::RadioButton);
        QCOMPARE(view->child(3 + k)->text(QAccessible::Description),
            QStringLiteral("%1つのうち%2番目").arg(ChoiceCountOf(n)).arg(k + 1));
        const QAccessible::State state = view->child(3 + k)->state();
        QVERIFY(state.checkable);
        QVERIFY(!state.checked);
        QVERIFY(!state.focused);
        // Each choice lies on its hit rectangle.
        const RECT rc = game.Test().GetChoiceRect(k);
        QCOMPARE(view->child(3 + k)->rect().topLeft(), game.view->mapToGlobal(QPoint(rc.left, rc.top)));
    }
    // Unanswered: the button is not drawn and takes no click.
    QAccessibleInterface* button = view->child(int(items.size()) - 1);
    QCOMPARE(button->role(), QAccessible::PushButton);
    QVERIFY(button->state().invisible);
    QVERIFY(button->state().disabled);

    // The highlight is the focus; the answer is the checked choice.
    QTest::keyClick(game.view, Qt::Key_Down);
    QTest::keyClick(game.view, Qt::Key_Down);
    QVERIFY(view->child(4)->state().focused);
    QCOMPARE(view->focusChild(), view->child(4));
    QVERIFY(!view->state().focused);
    QTest::keyClick(game.view, Qt::Key_Return);
    QVERIFY(view->child(4)->state().checked);
    QVERIFY(!view->child(3)->state().checked);
    WaitPasses(game.view, 1);
    QVERIFY(!button->state().invisible);
    QVERIFY(!button->state().disabled);
    // Once answered, the button is the position after the last choice.
    for (int k = 1; k < ChoiceCountOf(n); ++k)
        QTest::keyClick(game.view, Qt::Key_Down);
    QVERIFY(button->state().focused);
    QVERIFY(!view->child(4)->state().focused);
    // Escape drops the highlight: the view has the focus again.
    QTest::keyClick(game.view, Qt::Key_Escape);
    QVERIFY(!button->state().focused);
    QVERIFY(view->state().focused);
    // Tab reaches the button once there is an answer and the button takes a press again.
    WaitPasses(game.view, 1);
    QTest::keyClick(game.view, Qt::Key_Tab);
    QVERIFY(button->state().focused);
    QVERIFY(game.Test().GetButton().HasKeyFocus());
}

void TestAccessibility::lastQuestionsButtonShowsTheResult()
{
    CGame game(2);
    game.WaitForTitle();
    game.StartByKey();
    QAccessibleInterface* view = game.accessible;
    QCOMPARE(view->child(view->childCount() - 1)->text(QAccessible::Name), QStringLiteral("次の質問へ"));
    Press(view->child(3));
    WaitPasses(game.view, 1);
    Press(view->child(view->childCount() - 1));
    // The click goes off in the next pass, and the pass after lays the question out.
    QTRY_COMPARE(view->text(QAccessible::Name), QStringLiteral("問題2（全2問）"));
    QCOMPARE(view->child(view->childCount() - 1)->text(QAccessible::Name), QStringLiteral("結果を表示する"));
}

void TestAccessibility::actionsDoWhatAClickDoes()
{
    CGame game(6);
    game.WaitForTitle();
    QAccessibleInterface* view = game.accessible;

    // Start by its action: a click, which (unlike Enter) takes the focus mark off the button.
    Press(view->child(1));
    WaitPasses(game.view, 1);
    QCOMPARE(game.Test().GetState(), STATE_ASKING);
    QVERIFY(!game.Test().GetButton().HasKeyFocus());

    for (int question = 0; question < 5; ++question) {
        QCOMPARE(game.Test().GetCurrent(), question);
        WaitPasses(game.view, 1);
        const int n = game.FileNo();
        // The second choice: answered, and highlighted as under the pointer that clicked it.
        QAccessibleInterface* choice = ChildNamed(view, ChoiceOf(n, 1));
        Press(choice);
        QCOMPARE(game.Test().GetQuestion(question).m_nAnswer, 1);
        QCOMPARE(game.Test().GetHighlight(), 1);
        QVERIFY(choice->state().checked);
        QAccessibleInterface* button = view->child(view->childCount() - 1);
        // The button is drawn, and takes clicks, only from the next pass on.
        QVERIFY(button->state().disabled);
        Press(button);
        WaitPasses(game.view, 1);
        QCOMPARE(game.Test().GetCurrent(), question);
        QVERIFY(!button->state().disabled);
        const int backdrop = game.Test().GetBackdrop();
        Press(button);
        WaitPasses(game.view, 1);
        QCOMPARE(game.Test().GetCurrent(), question + 1);
        // Only the pointer's way on past the fifth question picks a new backdrop; the keys keep it.
        if (question == 4)
            QVERIFY(game.Test().GetBackdrop() != backdrop);
        else
            QCOMPARE(game.Test().GetBackdrop(), backdrop);
    }
}

// Regression: the button keeps its enabled flag from the question after; back on an unanswered
// question a press on it would arm a click that went off as soon as a choice was made.
void TestAccessibility::hiddenButtonTakesNoPress()
{
    CGame game(3);
    game.WaitForTitle();
    QAccessibleInterface* view = game.accessible;
    QTest::keyClick(game.view, Qt::Key_Return);
    for (int question = 0; question < 2; ++question) {
        // The question is published by the pass that lays it out.
        QTRY_COMPARE(game.Test().GetCurrent(), question);
        WaitPasses(game.view, 2);
        Press(view->child(3));
        WaitPasses(game.view, 1);
        if (question == 0)
            Press(view->child(view->childCount() - 1));
    }
    QCOMPARE(game.Test().GetCurrent(), 1);
    QVERIFY(game.Test().GetButton().IsEnabled());
    game.Test().BackOneQuestion();
    // The reader still sees the answered question until the pass draws the one before; a press on
    // its button goes to no button the game would hide.
    QAccessibleInterface* button = view->child(view->childCount() - 1);
    Press(button);
    QVERIFY(!game.Test().GetButton().IsArmed());
    WaitPasses(game.view, 1);
    QVERIFY(button->state().invisible);
    Press(button);
    QVERIFY(!game.Test().GetButton().IsArmed());
    Press(view->child(3));
    WaitPasses(game.view, 2);
    QCOMPARE(game.Test().GetCurrent(), 0);
}

// A question is published once the pass that draws it has laid it out: before, a reader would get
// the last question's places, and its bridge would keep an item found without a place as one that
// has none.
void TestAccessibility::questionIsPublishedOnceLaidOut()
{
    CGame game(3);
    game.WaitForTitle();
    QAccessibleInterface* view = game.accessible;
    QTest::keyClick(game.view, Qt::Key_Return);
    QCOMPARE(game.Test().GetState(), STATE_ASKING);
    QCOMPARE(view->childCount(), 2);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("カナリエ"));
    WaitPasses(game.view, 1);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("問題1（全3問）"));
    const RECT rc = game.Test().GetChoiceRect(1);
    QCOMPARE(view->child(4)->rect().topLeft(), game.view->mapToGlobal(QPoint(rc.left, rc.top)));
}

// A press on a choice the reader was shown goes to that choice only: when other questions come
// before any pass, the choice in its slot is another one, and nothing is pressed.
void TestAccessibility::pressOnAScreenLeftBeforeItsPassGoesNowhere()
{
    for (const bool sameQuestions : { true, false }) {
        CGame game(3);
        game.WaitForTitle();
        QAccessibleInterface* view = game.accessible;
        CQuestionView::SetTimeSource([] { return std::time_t(1000); });
        game.StartByKey();
        const int asked = game.FileNo();
        CQuestionView::SetTimeSource([] { return std::time_t(2000); });
        if (sameQuestions)
            game.Test().RestartSameQuestions();
        else
            game.Test().RestartOtherQuestions();
        Press(view->child(4));
        WaitPasses(game.view, 2);
        if (sameQuestions) {
            QCOMPARE(game.Test().GetQuestion(0).m_nAnswer, 1);
        } else {
            QVERIFY(game.FileNo() != asked);
            QCOMPARE(game.Test().GetQuestion(0).m_nAnswer, -1);
        }
        CQuestionView::SetTimeSource(nullptr);
    }
}

// Below a long question the choices reach into the button's press area, where one click does both:
// a reader's choice must not also go on to the next question, nor its press change the answer.
void TestAccessibility::choiceUnderTheButtonLeavesTheButtonAlone()
{
    CGame game(3, 7);
    game.WaitForTitle();
    QAccessibleInterface* view = game.accessible;
    QTest::keyClick(game.view, Qt::Key_Return);
    WaitPasses(game.view, 1);
    Press(view->child(3));
    WaitPasses(game.view, 1);
    // A click in the middle of the button would land on a choice too.
    const CYButton& button = game.Test().GetButton();
    const POINT middle { button.GetLeft() + button.GetWidth() / 2, button.GetTop() + button.GetHeight() / 2 };
    int covering = -1;
    for (int k = 0; k < 7; ++k) {
        if (PtInRect(&game.Test().GetChoiceRect(k), middle))
            covering = k;
    }
    QVERIFY(covering > 0);
    Press(view->child(3 + covering));
    QCOMPARE(game.Test().GetQuestion(0).m_nAnswer, covering);
    QVERIFY(!game.Test().GetButton().IsArmed());
    WaitPasses(game.view, 2);
    QCOMPARE(game.Test().GetCurrent(), 0);
    // And the button's press leaves the answer as it is.
    Press(view->child(3));
    WaitPasses(game.view, 1);
    Press(view->child(view->childCount() - 1));
    WaitPasses(game.view, 1);
    QCOMPARE(game.Test().GetCurrent(), 1);
    QCOMPARE(game.Test().GetQuestion(0).m_nAnswer, 0);
}

void TestAccessibility::eventsFollowThePlayer()
{
    CGame game(3);
    QVERIFY(QTest::qWaitForWindowActive(game.frame.get()));
    QTRY_VERIFY(game.view->hasFocus());
    WaitPasses(game.view, 1);
    QVERIFY(game.accessible);
    CEventLog log;

    // Title to question: nothing until the pass that lays the question out; then the title's items
    // go, the question's come, and the new screen is announced on the view, which has the focus
    // since no item has it. This clock draws a question of four choices, then one of two.
    CQuestionView::SetTimeSource([] { return std::time_t(6); });
    QTest::keyClick(game.view, Qt::Key_Return);
    CQuestionView::SetTimeSource(nullptr);
    QCOMPARE(log.Take(), QStringList());
    WaitPasses(game.view, 1);
    const int n1 = game.FileNo();
    const QString progress1 = QStringLiteral("問題1（全3問）");
    QStringList titleToQuestion { QStringLiteral("ObjectDestroyed StaticText "),
        QStringLiteral("ObjectDestroyed PushButton "), "ObjectCreated StaticText " + progress1,
        "ObjectCreated Heading " + HeadingOf(n1), "ObjectCreated StaticText " + TextOf(n1) };
    for (int k = 0; k < ChoiceCountOf(n1); ++k)
        titleToQuestion << "ObjectCreated RadioButton " + ChoiceOf(n1, k);
    titleToQuestion << QStringLiteral("ObjectCreated PushButton 次の質問へ")
                    << "NameChanged Client " + progress1 << "DescriptionChanged Client " + progress1
                    << "Focus Client " + progress1;
    QCOMPARE(log.Take(), titleToQuestion);
    WaitPasses(game.view, 1);
    QCOMPARE(log.Take(), QStringList());

    // Up and Down move the focus over the choices, one event per move.
    QTest::keyClick(game.view, Qt::Key_Down);
    QCOMPARE(log.Take(), QStringList { "Focus RadioButton " + ChoiceOf(n1, 0) });
    QTest::keyClick(game.view, Qt::Key_Down);
    QCOMPARE(log.Take(), QStringList { "Focus RadioButton " + ChoiceOf(n1, 1) });
    QTest::keyClick(game.view, Qt::Key_Up);
    QCOMPARE(log.Take(), QStringList { "Focus RadioButton " + ChoiceOf(n1, 0) });
    // Enter answers: the choice is checked, which is said on it since readers stay silent on a
    // check by Enter, and the button comes; the next pass draws it, and its coming is said too.
    QTest::keyClick(game.view, Qt::Key_Return);
    QCOMPARE(log.Take(),
        QStringList({ "StateChanged:checked RadioButton " + ChoiceOf(n1, 0),
            QStringLiteral("ObjectShow PushButton 次の質問へ"),
            "ObjectShow Notification 「" + ChoiceOf(n1, 0) + "」を選びました。" }));
    WaitPasses(game.view, 1);
    QCOMPARE(log.Take(),
        QStringList({ QStringLiteral("StateChanged:disabled PushButton 次の質問へ"),
            QStringLiteral("ObjectShow Notification 「次の質問へ」ボタンが出ました。Tabキーで移れます。") }));
    // Up from the first choice wraps to the button.
    QTest::keyClick(game.view, Qt::Key_Up);
    QCOMPARE(log.Take(), QStringList { QStringLiteral("Focus PushButton 次の質問へ") });
    // Any key on the focused button uses up its click until the next pass draws it again; that is
    // no new button to announce.
    QTest::keyClick(game.view, Qt::Key_Down);
    QCOMPARE(log.Take(),
        QStringList({ QStringLiteral("StateChanged:disabled PushButton 次の質問へ"),
            "Focus RadioButton " + ChoiceOf(n1, 0) }));
    WaitPasses(game.view, 1);
    QCOMPARE(log.Take(), QStringList { QStringLiteral("StateChanged:disabled PushButton 次の質問へ") });
    // Escape drops the highlight: the focus goes back to the view. Tab reaches the button.
    QTest::keyClick(game.view, Qt::Key_Escape);
    QCOMPARE(log.Take(), QStringList { "Focus Client " + progress1 });
    QTest::keyClick(game.view, Qt::Key_Tab);
    QCOMPARE(log.Take(), QStringList { QStringLiteral("Focus PushButton 次の質問へ") });
    QTest::keyClick(game.view, Qt::Key_Escape);
    QCOMPARE(log.Take(),
        QStringList(
            { QStringLiteral("StateChanged:disabled PushButton 次の質問へ"), "Focus Client " + progress1 }));
    WaitPasses(game.view, 1);
    log.Take();

    // The pointer's highlight is the focus too; leaving every choice gives it back to the view.
    const RECT rc = game.Test().GetChoiceRect(1);
    QTest::mouseMove(game.view, QPoint(rc.left + 10, rc.top + 2));
    QCOMPARE(log.Take(), QStringList { "Focus RadioButton " + ChoiceOf(n1, 1) });
    QTest::mouseMove(game.view, QPoint(rc.left + 20, rc.top + 3));
    QCOMPARE(log.Take(), QStringList());
    QTest::mouseMove(game.view, QPoint(5, 5));
    QCOMPARE(log.Take(), QStringList { "Focus Client " + progress1 });

    // On to the next question by keys: its texts are announced, each once, from its first pass.
    QTest::keyClick(game.view, Qt::Key_Tab);
    QCOMPARE(log.Take(), QStringList { QStringLiteral("Focus PushButton 次の質問へ") });
    QTest::keyClick(game.view, Qt::Key_Return);
    QCOMPARE(log.Take(), QStringList());
    WaitPasses(game.view, 1);
    const int n2 = game.FileNo();
    const QString progress2 = QStringLiteral("問題2（全3問）");
    const QStringList advance = log.Take();
    for (const QString& line : { "NameChanged Client " + progress2, "DescriptionChanged Client " + progress2,
             "NameChanged StaticText " + progress2, "NameChanged Heading " + HeadingOf(n2),
             "NameChanged StaticText " + TextOf(n2), "NameChanged RadioButton " + ChoiceOf(n2, 0),
             "StateChanged:checked RadioButton " + ChoiceOf(n2, 0),
             QStringLiteral("ObjectHide PushButton 次の質問へ"),
             QStringLiteral("StateChanged:disabled PushButton 次の質問へ"), "Focus Client " + progress2 })
        QVERIFY2(advance.count(line) == 1, qPrintable(line + " in " + advance.join(" | ")));
    // Nothing twice; the choices that go have no name left, so they are counted below.
    QStringList named = advance;
    named.removeAll(QStringLiteral("ObjectDestroyed RadioButton "));
    QCOMPARE(QSet<QString>(named.begin(), named.end()).size(), named.size());
    // The view's focus comes last, once the reader can read the new texts; nothing is said on the
    // new screen but what it says itself.
    QCOMPARE(advance.last(), "Focus Client " + progress2);
    QVERIFY2(!advance.join(" | ").contains(QStringLiteral("Notification")), qPrintable(advance.join(" | ")));
    // The choices beyond the second question's go.
    QCOMPARE(ChoiceCountOf(n1), 4);
    QCOMPARE(ChoiceCountOf(n2), 2);
    QCOMPARE(advance.count(QStringLiteral("ObjectDestroyed RadioButton ")), 2);
    WaitPasses(game.view, 2);
    QCOMPARE(log.Take(), QStringList());
}

// The end of a test is said on the Start button the title gives the focus to: which reports were
// made, and the return. This game shows none.
void TestAccessibility::endOfTestIsAnnounced()
{
    CGame game(1);
    game.Test().SetOptions(1, 0, 0, 0);
    QVERIFY(QTest::qWaitForWindowActive(game.frame.get()));
    QTRY_VERIFY(game.view->hasFocus());
    WaitPasses(game.view, 1);
    CEventLog log;
    game.StartByKey();
    QTest::keyClick(game.view, Qt::Key_Down);
    QTest::keyClick(game.view, Qt::Key_Return);
    WaitPasses(game.view, 1);
    QTest::keyClick(game.view, Qt::Key_Tab);
    QCOMPARE(game.view->hasFocus(), true);
    log.Take();
    QTest::keyClick(game.view, Qt::Key_Return);
    QTRY_COMPARE(game.Test().GetState(), STATE_TITLE);
    WaitPasses(game.view, 1);
    const QStringList events = log.Take();
    const qsizetype focus = events.indexOf(QStringLiteral("Focus PushButton スタート"));
    const qsizetype said
        = events.indexOf(QStringLiteral("ObjectShow Notification 心理テストが終わりました。"
                                        "結果の表示方法がすべてオフのため、結果は出していません。"
                                        "タイトルに戻りました。"));
    QVERIFY2(focus >= 0 && said == focus + 1, qPrintable(events.join(" | ")));
}

void TestAccessibility::idlePassesAnnounceNothing()
{
    CGame game(3);
    game.WaitForTitle();
    CEventLog log;
    // The title animates at every pass; nothing a reader is told about changes.
    WaitPasses(game.view, 5);
    QCOMPARE(log.Take(), QStringList());
    QTest::keyClick(game.view, Qt::Key_Return);
    QTest::keyClick(game.view, Qt::Key_Down);
    QTest::keyClick(game.view, Qt::Key_Return);
    WaitPasses(game.view, 1);
    log.Take();
    // The answered question's heart turns at every pass.
    WaitPasses(game.view, 5);
    QCOMPARE(log.Take(), QStringList());
}

// A screen reader's press reaches the view past Qt's modal blocking; while the options are open it
// must do nothing, or confirming them would change the count in mid-test.
void TestAccessibility::pressWaitsWhileADialogIsOpen()
{
    CGame game(3);
    game.WaitForTitle();
    QAccessibleInterface* start = game.accessible->child(1);
    {
        QDialog dialog(game.frame.get());
        dialog.setModal(true);
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
        Press(start);
        WaitPasses(game.view, 2);
        QCOMPARE(game.Test().GetState(), STATE_TITLE);
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    Press(start);
    WaitPasses(game.view, 1);
    QCOMPARE(game.Test().GetState(), STATE_ASKING);
}

// The game's highlight follows the pointer even over an inactive window; it is the focus for a
// screen reader only while the view has the keyboard focus.
void TestAccessibility::focusIsToldOnlyWithTheKeyboardFocus()
{
    CGame game(3);
    game.WaitForTitle();
    game.StartByKey();
    QAccessibleInterface* view = game.accessible;
    QTest::keyClick(game.view, Qt::Key_Down);
    QVERIFY(view->child(3)->state().focused);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!game.view->hasFocus());
    QVERIFY(!view->child(3)->state().focused);
    QVERIFY(view->focusChild() != view->child(3));

    CEventLog log;
    const RECT rc = game.Test().GetChoiceRect(1);
    const QPointF local(rc.left + 4, rc.top + 4);
    QMouseEvent move(
        QEvent::MouseMove, local, game.view->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(game.view, &move);
    WaitPasses(game.view, 1);
    QCOMPARE(game.Test().GetHighlight(), 1);
    for (const QString& line : log.Take())
        QVERIFY2(!line.startsWith(QStringLiteral("Focus")) && !line.contains(QStringLiteral(":focused")),
            qPrintable(line));
    QVERIFY(!view->child(4)->state().focused);

    // Back in the game, the reader hears where the focus is.
    game.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(game.frame.get()));
    QTRY_VERIFY(game.view->hasFocus());
    QStringList heard;
    QTRY_VERIFY2((heard += log.Take()).contains("Focus RadioButton " + ChoiceOf(game.FileNo(), 1)),
        qPrintable(heard.join(QStringLiteral(" | "))));
    QVERIFY(view->child(4)->state().focused);
}

void TestAccessibility::dialogControlsAreNamed()
{
    CGameFolder folder;
    CRecordingServices services;
    CEditOptionDlg options;
    CAboutDlg about;
    struct Case {
        QDialog* dialog;
        QString caption;
        // Every control a player can act on or read, by role and name.
        QStringList controls;
    };
    const Case cases[] = {
        { &options, QStringLiteral("カナリエの設定"),
            { QStringLiteral("StaticText 出題する問題数 ( 1 - 25 )"),
                QStringLiteral("EditableText 出題する問題数 ( 1 - 25 )"), QStringLiteral("PushButton 増やす"),
                QStringLiteral("PushButton 減らす"), QStringLiteral("StaticText 問"),
                QStringLiteral("Grouping 心理テストの結果の表示方法"),
                QStringLiteral("CheckBox メモ帳に表示 ( テキスト形式 )"),
                QStringLiteral("CheckBox ブラウザに表示 ( HTML形式 )"),
                QStringLiteral("CheckBox 印刷 ( B5用紙 )"), QStringLiteral("PushButton OK"),
                QStringLiteral("PushButton ｷｬﾝｾﾙ") } },
        { &about, QStringLiteral("カナリエのバージョン情報"),
            { "PushButton " + QtFromSjis(g_strSupportSite), QStringLiteral("PushButton OK"),
                QStringLiteral("Graphic カナリエのアイコン"), QStringLiteral("StaticText カナリエ"),
                "StaticText Copyright (C) " + QtFromSjis(g_strMakerName),
                QStringLiteral("StaticText Version 1.50"), QStringLiteral("StaticText サポートサイト") } },
    };
    for (const Case& c : cases) {
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(c.dialog);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), c.caption);
        QStringList seen;
        std::vector<QAccessibleInterface*> pending { dialog };
        while (!pending.empty()) {
            QAccessibleInterface* iface = pending.back();
            pending.pop_back();
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface* child = iface->child(i);
                // Containers without a role of their own (the spin arrows' holder) only group.
                if (child->role() != QAccessible::Client)
                    seen << RoleName(child->role()) + ' ' + child->text(QAccessible::Name);
                pending.push_back(child);
            }
        }
        seen.sort();
        QStringList expected = c.controls;
        expected.sort();
        QCOMPARE(seen, expected);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
