#include "platform/data_exchange.h"

#include "platform/dialog_controls.h"
#include "core/common/number_text.h"
#include "core/fields/box_rules.h"  // what a number box shows of its member

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

namespace {

// A number box: read tells whether the box's text holds a value and gives
// it, write gives the text of a value.
template <typename Value, class Read, class Write>
void ExchangeNumber(CDataExchange& dx, int id, Value& value, const Read& read, const Write& write)
{
    QLineEdit* box = dx.Controls().EditBox(id);
    const std::string text = box->text().toStdString();
    Value shown{};
    const bool valid = read(text, shown);
    switch (dx.GetDirection()) {
    case CDataExchange::Direction::FromControls:
        if (valid)
            value = shown;
        break;
    case CDataExchange::Direction::ToControls:
        if (const auto update = NumberBoxUpdate(text, box->isModified(), value, read, write))
            box->setText(QString::fromStdString(*update));
        break;
    }
}

std::string IntegerText(std::int32_t value) { return std::to_string(value); }

}  // namespace

void DDX_Text(CDataExchange& dx, int id, double& value)
{
    ExchangeNumber<double>(dx, id, value, ReadWholeNumber, NumberBoxText);
}

void DDX_Text(CDataExchange& dx, int id, std::int32_t& value)
{
    ExchangeNumber<std::int32_t>(dx, id, value, ReadWholeInteger, IntegerText);
}

void DDX_Text(CDataExchange& dx, int id, std::string& value)
{
    QLineEdit* box = dx.Controls().EditBox(id);
    switch (dx.GetDirection()) {
    case CDataExchange::Direction::FromControls:
        value = box->text().toStdString();
        break;
    case CDataExchange::Direction::ToControls: {
        const QString text = QString::fromStdString(value);
        if (box->text() != text)  // an unchanged box keeps its caret
            box->setText(text);
        break;
    }
    }
}

void DDX_Radio(CDataExchange& dx, int firstId, std::int32_t& value)
{
    QButtonGroup* group = dx.Controls().RadioGroup(firstId);
    switch (dx.GetDirection()) {
    case CDataExchange::Direction::FromControls:
        value = group->checkedId();  // -1 when none is checked
        break;
    case CDataExchange::Direction::ToControls:
        // An exclusive group cannot be cleared; a value outside it checks none.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(group->id(button) == value);
        group->setExclusive(true);
        break;
    }
}
