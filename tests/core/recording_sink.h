#pragma once

#include "core/common/message_sink.h"

#include <string>
#include <vector>

// Keeps every message in the order it was shown.
class RecordingSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};
