#include "app/drawing_page.h"

#include "drawing/drawing_kit.h"
#include "drawing/picture_file.h"
#include "platform/dialog_units.h"
#include "platform/drawing_view.h"
#include "res/resource_ids.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>

using namespace res;

namespace {
const char* const kPngFilter = "PNG image (*.png)";
const char* const kSvgFilter = "SVG drawing (*.svg)";
}  // namespace

CDrawingPage::CDrawingPage(int templateId) : CPropertyPage(templateId) {}

DrawingView* CDrawingPage::View() const { return static_cast<DrawingView*>(Controls().Control(kDrawingView)); }

void CDrawingPage::BindHandlers()
{
    connect(Controls().Button(kSavePictureButton), &QAbstractButton::clicked, this, [this] { OnSavePicture(); });
    View()->SetPaint([this](QPainter& painter, const QRectF& area) { Paint(painter, area); });
    View()->setAccessibleName(Caption());
    Redraw();
}

void CDrawingPage::Redraw()
{
    if (!IsCreated())
        return;
    View()->setAccessibleDescription(Description());
    View()->update();
}

bool CDrawingPage::SavePictureTo(const QString& path)
{
    const std::optional<PictureFormat> format = PictureFormatFor(path);
    QString why;
    if (!format)
        why = QStringLiteral("the name must end in .png or .svg");
    else if (SavePicture(path, *format, [this](QPainter& painter, const QRectF& area) { Paint(painter, area); }, &why))
        return true;
    Messages().ShowMessage(QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), why).toStdString());
    return false;
}

void CDrawingPage::OnSavePicture()
{
    QFileDialog dialog(this, QStringLiteral("Save Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QString::fromLatin1(kPngFilter), QString::fromLatin1(kSvgFilter)});
    dialog.selectFile(Caption() + QStringLiteral(".png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A name's own extension decides; a name without one takes the filter's.
    QString path = dialog.selectedFiles().constFirst();
    if (!PictureFormatFor(path))
        path += dialog.selectedNameFilter() == QLatin1String(kSvgFilter) ? QStringLiteral(".svg") : QStringLiteral(".png");
    SavePictureTo(path);
}

void PaintSentence(QPainter& painter, const QRectF& area, const QString& sentence)
{
    DrawingKit kit(painter, area, DialogFont());
    painter.fillRect(area, Qt::white);
    kit.WriteBlock(sentence, area.adjusted(area.width() * 0.1, 0, -area.width() * 0.1, 0), Qt::AlignCenter);
}
