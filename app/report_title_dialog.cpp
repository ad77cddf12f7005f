#include "app/report_title_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>

namespace {

struct TitleField {
    const char* key;      // in the settings and as the box's objectName
    const char* prompt;
    QString ReportContent::TitleBlock::*member;
};

const TitleField kFields[] = {
    {"project", "&Project:", &ReportContent::TitleBlock::project},
    {"road", "&Road:", &ReportContent::TitleBlock::road},
    {"site", "&Site or station:", &ReportContent::TitleBlock::site},
    {"designer", "&Designed by:", &ReportContent::TitleBlock::designer},
    {"checker", "&Checked by:", &ReportContent::TitleBlock::checker},
    {"notes", "&Notes:", &ReportContent::TitleBlock::notes},
};


}  // namespace

ReportContent::TitleBlock LastReportTitle()
{
    ReportContent::TitleBlock block;
    QSettings settings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik"));
    for (const TitleField& f : kFields)
        block.*f.member = settings.value(QStringLiteral("report/") + QLatin1String(f.key)).toString();
    return block;
}

std::optional<ReportContent::TitleBlock> AskReportTitle(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("reportTitleDialog"));
    dialog.setWindowTitle(QStringLiteral("Report"));
    // In the sheet's own font, like every page of it.
    if (parent)
        dialog.setFont(parent->window()->font());
    auto* form = new QFormLayout(&dialog);
    const ReportContent::TitleBlock last = LastReportTitle();
    std::vector<QLineEdit*> boxes;
    for (const TitleField& f : kFields) {
        auto* box = new QLineEdit(last.*f.member, &dialog);
        box->setObjectName(QLatin1String(f.key));
        box->setMinimumWidth(260);
        form->addRow(QString::fromLatin1(f.prompt), box);
        boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ReportContent::TitleBlock block;
    QSettings settings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik"));
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        block.*kFields[i].member = boxes[i]->text();
        settings.setValue(QStringLiteral("report/") + QLatin1String(kFields[i].key), boxes[i]->text());
    }
    return block;
}
