#pragma once

#include "core/common/message_sink.h"

#include <string>

class QWidget;

// A modal message box with one OK button over the owner's window, captioned
// with the application's name.
class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* owner) : m_owner(owner) {}
    void ShowMessage(const std::string& text) override;

private:
    QWidget* m_owner;
};

// A modal question over the owner's window with Yes and No, No the default;
// true for Yes.
bool AskYesOrNo(QWidget* owner, const std::string& question);
