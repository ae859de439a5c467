#pragma once

#include <QDialog>

class QPushButton;

// The About box: product, version, maker and the button that opens the support site. It has no
// caption bar; OK, Escape or Enter on OK close it.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    int DoModal();

    QPushButton* SupportSiteButton() const { return m_pSupportSite; }
    QPushButton* OkButton() const { return m_pOk; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSupportSite();

    QPushButton* m_pSupportSite = nullptr;
    QPushButton* m_pOk = nullptr;
};
