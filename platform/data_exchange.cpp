#include "platform/data_exchange.h"

#include "platform/dialog_controls.h"
#include "core/common/number_text.h"
#include "core/units/box_units.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

void CDataExchange::Fail(QLineEdit* box, const char* message)
{
    if (m_invalidBox)
        return;  // the first one is reported
    m_invalidBox = box;
    m_invalidMessage = message;
}

namespace {

// A number box: read tells whether the box's text holds a value and gives
// it, write gives the text of a value.
template <typename Value, class Read, class Write>
void ExchangeNumber(CDataExchange& dx, int id, Value& value, const Read& read, const Write& write, const char* message)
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
    case CDataExchange::Direction::CheckNumbers:
        if (!valid)
            dx.Fail(box, message);
        break;
    }
}

std::string IntegerText(std::int32_t value) { return std::to_string(value); }

}  // namespace

void DDX_Text(CDataExchange& dx, int id, double& value)
{
    ExchangeNumber<double>(dx, id, value, ReadWholeNumber, NumberBoxText, kEnterNumberMessage);
}

void DDX_Text(CDataExchange& dx, int id, std::int32_t& value)
{
    ExchangeNumber<std::int32_t>(dx, id, value, ReadWholeInteger, IntegerText, kEnterIntegerMessage);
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
    case CDataExchange::Direction::CheckNumbers:
        break;
    }
}

void DDX_Length(CDataExchange& dx, const Field& field, BoxUnits& units, double& feet)
{
    // The box holds a number in the units it shows; the record reads feet.
    const auto read = [&](const std::string& shown, double& feet) { return units.ReadNumber(field, shown, feet); };
    const auto write = [&](double feet) { return units.NumberText(field, feet); };
    ExchangeNumber<double>(dx, field.controlId, feet, read, write, kEnterNumberMessage);
}

void DDX_Length(CDataExchange& dx, const Field& field, BoxUnits& units, std::string& text,
                std::optional<double> value)
{
    QLineEdit* box = dx.Controls().EditBox(field.controlId);
    switch (dx.GetDirection()) {
    case CDataExchange::Direction::FromControls:
        text = units.Read(field, box->text().toStdString());
        break;
    case CDataExchange::Direction::ToControls: {
        const QString shown = QString::fromStdString(units.Show(field, text, value));
        if (box->text() != shown)  // an unchanged box keeps its caret
            box->setText(shown);
        break;
    }
    case CDataExchange::Direction::CheckNumbers:
        break;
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
    case CDataExchange::Direction::CheckNumbers:
        break;
    }
}
