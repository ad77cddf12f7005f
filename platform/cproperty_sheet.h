#pragma once

#include <QDialog>

#include <vector>

class CPropertyPage;
class QPushButton;
class QTabWidget;

// A modal sheet of tabbed pages with OK, Cancel and Apply. Apply and OK run
// the Apply handler of every page shown so far; Cancel, Escape and the close
// box close it without applying. A sheet of its own may decide each of
// these itself.
class CPropertySheet : public QDialog {
public:
    CPropertySheet(const QString& caption, QWidget* parent, int firstPage);

    void AddPage(CPropertyPage* page);
    // Takes the page out of the sheet without showing another one.
    void RemovePage(CPropertyPage* page);
    int DoModal();
    // What DoModal does before it shows the sheet: the first page is made
    // and OnInitDialog runs. Only the first call does anything.
    void Initialize();

    CPropertyPage* GetActivePage() const;
    void SetActivePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(index); }

    // A control of the program's own at the left of the OK, Cancel and Apply
    // row, for a choice that concerns every page.
    void AddBesideButtons(QWidget* widget);

    // Apply is available while some page is modified.
    void UpdateApplyButton();
    void CenterWindow();

protected:
    // Runs once, when the sheet's window exists and before it is shown.
    virtual bool OnInitDialog() { return true; }
    // Apply, and Enter in any box: true when every page applied.
    virtual bool ApplyPages();
    // OK: the sheet closes when this gives true.
    virtual bool OnOK() { return ApplyPages(); }
    // Cancel, Escape and the close box: the sheet closes when this gives true.
    virtual bool OnCancel() { return true; }
    // The user chose another tab; false keeps the page left in front.
    virtual bool OnPageChanging(CPropertyPage* leaving, CPropertyPage* entering);
    // A page changed something of its own that no exchange carries.
    virtual void OnPageEdited(CPropertyPage*) {}
    // This page in front, made if it was not, without asking anyone: the
    // sheet's own answer to an event.
    void ShowPageNow(CPropertyPage* page);
    // The tab on screen: while a change of page is decided, the one chosen.
    CPropertyPage* PageOnScreen() const;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class CPropertyPage;  // tells OnPageEdited
    void OnPageChanged(int index);

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    class QHBoxLayout* m_buttonRow;
    std::vector<CPropertyPage*> m_pages;
    int m_firstPage;
    int m_currentIndex = -1;
    bool m_initialized = false;
    bool m_centreWhenShown = false;
};
