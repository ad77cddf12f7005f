/*
 * Keeps a row of pages in a tab widget and decides when each is built, left, applied or dropped.
 * Initialize builds only the first page; the others are built when they first come to the front.
 * m_pages runs in tab order, so one index serves both. m_currentIndex is the page last accepted,
 * and it trails the tab widget while a change is being decided. Code that moves tabs without
 * asking the pages blocks the tab widget's signals and sets the index itself.
 */
#include "platform/cproperty_sheet.h"

#include "platform/cproperty_page.h"
#include "platform/dialog_units.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)), m_apply(new QPushButton(tr("&Apply"), this)),
      m_buttonRow(new QHBoxLayout), m_firstPage(firstPage)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setFont(DialogFont());
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_apply->setObjectName(QStringLiteral("apply"));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // Enter is handled by the sheet itself; no button takes it as default.
    for (QPushButton* button : {m_ok, m_cancel, m_apply}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_apply->setEnabled(false);

    QHBoxLayout* buttons = m_buttonRow;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // At least as large as its largest page; larger at the user's wish, for
    // pages that grow with it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (OnOK())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyPages(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnPageChanged);
}

// The stretch and the three buttons are the last four items of the row. The first widget goes in
// at 4 - 4 = 0 and the second at 5 - 4 = 1, so widgets stand in the order they were added.
void CPropertySheet::AddBesideButtons(QWidget* widget)
{
    // Before the stretch that keeps OK, Cancel and Apply to the right.
    m_buttonRow->insertWidget(m_buttonRow->count() - 4, widget);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Through this pointer the page's destructor can take itself out of the sheet.
    page->m_sheet = this;
    m_pages.push_back(page);
    const QSignalBlocker blocker(m_tabs);  // pages are shown by DoModal, not as they are added
    m_tabs->addTab(page, page->Caption());
}

// The accepted index has to follow its page: with page 2 current, removing page 0 makes it 1.
// Removing the current page leaves -1, so GetActivePage gives null. A page not in the list is
// ignored.
void CPropertySheet::RemovePage(CPropertyPage* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    if (found == m_pages.end())
        return;
    const int index = static_cast<int>(found - m_pages.begin());
    m_pages.erase(found);
    const QSignalBlocker blocker(m_tabs);
    m_tabs->removeTab(index);
    if (m_currentIndex == index)
        m_currentIndex = -1;
    else if (m_currentIndex > index)
        --m_currentIndex;
}

int CPropertySheet::DoModal()
{
    Initialize();
    return exec();
}

void CPropertySheet::Initialize()
{
    if (m_initialized)
        return;
    // Set before the work below, so a call to Initialize from within OnInitDialog returns at once.
    m_initialized = true;
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(m_firstPage);
    }
    m_currentIndex = m_firstPage;
    m_pages.at(m_firstPage)->Create();
    // The final size, so that OnInitDialog can centre it.
    ensurePolished();
    layout()->activate();
    adjustSize();
    OnInitDialog();
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return m_currentIndex >= 0 ? m_pages.at(m_currentIndex) : nullptr;
}

// Goes through currentChanged, so the page being left can still refuse; ShowPageNow skips that
// question, and OnSetActive too.
void CPropertySheet::SetActivePage(CPropertyPage* page) { m_tabs->setCurrentWidget(page); }

void CPropertySheet::ShowPageNow(CPropertyPage* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    if (found == m_pages.end())
        return;
    const int index = static_cast<int>(found - m_pages.begin());
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_currentIndex = index;
    page->Create();
}

CPropertyPage* CPropertySheet::PageOnScreen() const
{
    const int index = m_tabs->currentIndex();
    return index >= 0 ? m_pages.at(index) : nullptr;
}

// Cancel, Escape and the close box all arrive here, so OnCancel is asked once for each of them.
void CPropertySheet::reject()
{
    if (OnCancel())
        QDialog::reject();
}

void CPropertySheet::UpdateApplyButton()
{
    bool modified = false;
    for (CPropertyPage* page : m_pages)
        modified = modified || page->IsModified();
    m_apply->setEnabled(modified);
}

// Called before the sheet is shown, this centres it without its frame and leaves a flag that makes
// showEvent centre it again. By then the window is visible, so the second call clears the flag and
// later shows keep the user's position.
void CPropertySheet::CenterWindow()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    // The window's frame is known only once it is shown.
    m_centreWhenShown = !isVisible();
}

void CPropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_centreWhenShown)
        CenterWindow();
}

void CPropertySheet::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys
    // apply. Enter with Ctrl, Shift or Alt goes on to QDialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter asks for results; it never closes the sheet.
        ApplyPages();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CPropertySheet::ApplyPages()
{
    // Every page begins the action before the first one applies, so no page's message record is
    // restarted halfway through.
    for (CPropertyPage* page : m_pages)
        page->BeginAction();
    bool applied = true;
    for (CPropertyPage* page : m_pages) {
        // OnApply stands first so that it runs even after an earlier page failed: with results
        // false, then true, both pages are applied and the answer is false. Pages not built yet
        // have no controls to read and are passed over.
        if (page->IsCreated())
            applied = page->OnApply() && applied;
    }
    UpdateApplyButton();
    return applied;
}

bool CPropertySheet::OnPageChanging(CPropertyPage* leaving, CPropertyPage*)
{
    return !leaving || !leaving->IsCreated() || leaving->OnKillActive();
}

void CPropertySheet::OnPageChanged(int index)
{
    // The tab widget has already switched when this runs, so a refusal has to be undone. Going
    // from tab 0 to 2, a refusal puts 0 back; if the refusing code called ShowPageNow for page 1,
    // the tab on screen is no longer 2 and page 1 stays.
    CPropertyPage* leaving = m_currentIndex >= 0 ? m_pages.at(m_currentIndex) : nullptr;
    CPropertyPage* entering = index >= 0 ? m_pages.at(index) : nullptr;
    if (!OnPageChanging(leaving, entering)) {
        // Unless the answer already put a page in front, the page left stays.
        if (m_tabs->currentIndex() == index) {
            const QSignalBlocker blocker(m_tabs);
            m_tabs->setCurrentIndex(m_currentIndex);
        }
        return;
    }
    // Updated before Create and OnSetActive, so handlers that ask for the active page get the one
    // entering.
    m_currentIndex = index;
    if (entering) {
        entering->Create();
        entering->OnSetActive();
    }
}
