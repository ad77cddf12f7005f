#include "platform/cproperty_page.h"

#include "platform/cproperty_sheet.h"
#include "platform/data_exchange.h"
#include "res/dialog_templates.h"

namespace {
bool GrowsWithTheSheet(const DialogTemplate& dialog)
{
    for (const DialogItem& item : dialog) {
        if (item.flags & item::kStretch)
            return true;
    }
    return false;
}
}  // namespace

CPropertyPage::CPropertyPage(int templateId) : m_templateId(templateId), m_messageBoxes(this)
{
    // The sheet fits around its largest page before any page is created.
    // Pages of fixed controls keep their size; a page with an item that
    // stretches fills the sheet however large it is made.
    const DialogTemplate& dialog = FindDialogTemplate(templateId);
    if (GrowsWithTheSheet(dialog))
        setMinimumSize(DialogPixelSize(dialog));
    else
        setFixedSize(DialogPixelSize(dialog));
}

// A page may go before its sheet (pages are often the sheet's members).
CPropertyPage::~CPropertyPage()
{
    if (m_sheet)
        m_sheet->RemovePage(this);
}

void CPropertyPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (IsCreated())
        m_controls.FollowPageSize(size());
}

QString CPropertyPage::Caption() const { return QString::fromUtf8(FindDialogTemplate(m_templateId).caption); }

void CPropertyPage::Create()
{
    if (IsCreated())
        return;
    m_controls.Build(this, FindDialogTemplate(m_templateId));
    m_controls.FollowPageSize(size());
    BindHandlers();
    UpdateData(false);
    OnCreated();
}

bool CPropertyPage::OnApply()
{
    SetModified(false);
    return true;
}

void CPropertyPage::SetModified(bool modified)
{
    m_modified = modified;
    if (m_sheet)
        m_sheet->UpdateApplyButton();
}

void CPropertyPage::Edited()
{
    if (m_sheet)
        m_sheet->OnPageEdited(this);
}

bool CPropertyPage::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(m_controls, saveAndValidate ? CDataExchange::Direction::FromControls
                                                 : CDataExchange::Direction::ToControls);
    DoDataExchange(dx);
    return true;
}

void CPropertyPage::SetEditReadOnly(int id, bool readOnly) { SetEditBoxReadOnly(m_controls.EditBox(id), readOnly); }

void CPropertyPage::SetLabelText(int buddyId, const char* text)
{
    m_controls.SetLabelText(buddyId, QString::fromUtf8(text));
}
