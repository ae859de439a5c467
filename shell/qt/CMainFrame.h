#pragma once

#include <QMainWindow>

class CZelvikDoc;
class CZelvikView;
class QAction;
class QMenu;

// The main window: a fixed-size frame with the menu bar, around the one view.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CZelvikDoc* document, QWidget* parent = nullptr);

    CZelvikView* GetView() const { return m_pView; }

    // Recomputes the enable states of the test commands and the options command from the state of
    // the test; called whenever a pull-down is about to open.
    void UpdateCommands();

    QAction* m_pReturnTitle = nullptr;
    QAction* m_pExit = nullptr;
    QAction* m_pEditOptions = nullptr;
    QAction* m_pBackQuestion = nullptr;
    QAction* m_pRestartSame = nullptr;
    QAction* m_pRestartOther = nullptr;
    QAction* m_pAbout = nullptr;

signals:
    void AboutRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateMenus();
    void CentreOnPrimaryScreen();

    CZelvikDoc* m_pDocument;
    CZelvikView* m_pView = nullptr;
    bool m_bPlaced = false;
};
