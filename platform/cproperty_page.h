#pragma once

#include "platform/dialog_controls.h"
#include "core/common/action_messages.h"
#include "platform/message_box_sink.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include <cstddef>
#include <optional>

class CDataExchange;
class CPropertySheet;

enum class Notification {
    Change,  // the user changed the box's text
    Click,   // the user clicked the button
};

// One row of a page's handler table.
template <class Page>
struct HandlerEntry {
    Notification notification;
    int controlId;
    void (Page::*handler)();
};

// One tab of a property sheet, built from its dialog template the first time
// it is shown.
class CPropertyPage : public QWidget {
public:
    explicit CPropertyPage(int templateId);
    ~CPropertyPage() override;

    QString Caption() const;
    bool IsCreated() const { return m_controls.IsBuilt(); }
    // Makes the controls and fills them from the record; marks nothing modified.
    void Create();

    // The Apply handler. This one finishes an apply: the page is no longer
    // modified, and the apply succeeded.
    virtual bool OnApply();
    // The page came to the front.
    virtual bool OnSetActive() { return true; }
    // The user leaves the page for another; false keeps it in front.
    virtual bool OnKillActive() { return true; }

    void SetModified(bool modified = true);
    bool IsModified() const { return m_modified; }
    bool UpdateData(bool saveAndValidate = true);
    void SetEditReadOnly(int id, bool readOnly);
    // The label that names the box says this instead.
    void SetLabelText(int buddyId, const char* text);

    const DialogControls& Controls() const { return m_controls; }
    // Message boxes over the page; within one action (an Apply, a Check, a
    // click) each text shows once.
    MessageSink& Messages() { return m_messages; }
    void BeginAction() { m_messages.Begin(); }
    // The unit system the page's messages quote numbers in.
    void SetMessageUnits(UnitSystem system) { m_messages.SetUnits(system); }
    // What the current or last action showed, in order.
    const std::vector<std::string>& ActionMessagesShown() const { return m_messages.Shown(); }

protected:
    // The user changed something the page keeps itself (a box of its own, a
    // file it opened, a title block): the sheet is told.
    void Edited();
    void resizeEvent(QResizeEvent* event) override;
    virtual void DoDataExchange(CDataExchange&) {}
    // Connects the page's handler table once its controls exist.
    virtual void BindHandlers() {}
    // Once the controls exist and show the record.
    virtual void OnCreated() {}

    // Handlers run only for what the user does, never for an exchange.
    template <class Page, std::size_t N>
    void Bind(Page* page, const HandlerEntry<Page> (&table)[N])
    {
        for (const HandlerEntry<Page>& entry : table) {
            auto handler = entry.handler;
            auto run = [page, handler] {
                page->BeginAction();
                (page->*handler)();
            };
            if (entry.notification == Notification::Change)
                connect(m_controls.EditBox(entry.controlId), &QLineEdit::textEdited, this, run);
            else
                connect(m_controls.Button(entry.controlId), &QAbstractButton::clicked, this, run);
        }
    }

private:
    friend class CPropertySheet;

    int m_templateId;
    CPropertySheet* m_sheet = nullptr;
    bool m_modified = false;
    DialogControls m_controls;
    MessageBoxSink m_messageBoxes;
    ActionMessages m_messages{m_messageBoxes};
};
