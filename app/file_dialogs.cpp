/*
 * Runs Qt's file dialog modally and returns the first selected path, or an empty string for a
 * rejected dialog or an empty selection. Only the save path is altered afterwards, so that callers
 * can tell the file type from its name.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

QString AskFileToOpen(QWidget* parent, const QString& title, const QStringList& filters)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString AskFileToSave(QWidget* parent, const QString& title, const QStringList& filters, const QString& name)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    // A name's own extension decides; a name without one takes the filter's.
    if (QFileInfo(path).suffix().isEmpty()) {
        const QString filter = dialog.selectedNameFilter();
        const int star = filter.indexOf(QLatin1String("*."));
        // Takes the text from the dot up to the bracket: in "PNG image (*.png)" the star is at 11
        // and the bracket at 16, so four characters from 12 give ".png".
        if (star >= 0)
            path += filter.mid(star + 1, filter.indexOf(QLatin1Char(')'), star) - star - 1);
    }
    return path;
}
