/*
 * Carries a page's drawing to the screen, to picture files, to PDF reports and to a printer.
 * Screen, PNG and SVG draw from SceneAt, DXF from CadSceneAt, and the report content comes from
 * FiledReport. The button handlers ask for a path or a report choice and hand it to SavePictureTo,
 * SaveReportTo or PrintReportTo, which show a message and return false when the work fails. The
 * title block travels through the kept settings: AskReportChoice stores it and FiledReport reads
 * it back, so a report made without the dialog goes out under the one kept last.
 */
#include "app/drawing_page.h"

#include "app/file_dialogs.h"
#include "app/report_title_dialog.h"

#include "core/units/quantity.h"
#include "drawing/picture_file.h"
#include "platform/dialog_units.h"
#include "platform/drawing_view.h"
#include "res/resource_ids.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

using namespace res;

namespace {
const char* const kPngFilter = "PNG image (*.png)";
const char* const kSvgFilter = "SVG drawing (*.svg)";
const char* const kPdfFilter = "PDF document (*.pdf)";

}  // namespace

CDrawingPage::CDrawingPage(int templateId, ReportCalculator calculator)
    : CPropertyPage(templateId), m_calculator(calculator)
{
}

// The cast is not checked at run time, so the control behind kDrawingView has to be a DrawingView.
DrawingView* CDrawingPage::View() const { return static_cast<DrawingView*>(Controls().Control(kDrawingView)); }

void CDrawingPage::BindHandlers()
{
    using P = CDrawingPage;
    static const HandlerEntry<P> kHandlers[] = {
        {Notification::Click, kSavePictureButton, &P::OnSavePicture},
        {Notification::Click, kSaveReportButton, &P::OnSaveReport},
        {Notification::Click, kPrintButton, &P::OnPrint},
    };
    Bind(this, kHandlers);
    // The view is given a way to ask for the scene, not a scene: each paint calls SceneAt with the
    // size at hand. That is why Redraw needs only update() to show a changed drawing.
    View()->SetPaint([this](QPainter& painter, const QRectF& area) {
        PaintSceneInto(painter, area, [this](double w, double h) { return SceneAt(w, h); });
    });
    View()->setAccessibleName(Caption());
    Redraw();
}

void CDrawingPage::Redraw()
{
    // Before the page is created there are no controls to refresh, and the lines below reach for
    // them.
    if (!IsCreated())
        return;
    View()->setAccessibleDescription(Description());
    View()->update();
    // A page that shows only a sentence has nothing to take out of the program, so its buttons are
    // disabled.
    for (int id : {kSavePictureButton, kSaveReportButton, kPrintButton})
        Controls().Button(id)->setEnabled(HasDrawing());
}

void CDrawingPage::ReportSaveFailure(const QString& path, const QString& why)
{
    Messages().ShowMessage(QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), why).toStdString());
}

bool CDrawingPage::SavePictureTo(const QString& path)
{
    const std::optional<PictureFormat> format = PictureFormatFor(path);
    QString why;
    if (!format)
        why = QStringLiteral("the name must end in .png, .svg or .dxf");
    else if (SavePicture(path, *format,
                         [this, cad = *format == PictureFormat::Dxf](double w, double h) {
                             // The format is dereferenced only here, after the empty case above
                             // has been taken out.
                             return cad ? CadSceneAt(w, h) : SceneAt(w, h);
                         },
                         &why))
        return true;
    ReportSaveFailure(path, why);
    return false;
}

void CDrawingPage::OnSavePicture()
{
    // This filter names the current length unit, so it is built at each click instead of being a
    // constant like the other two.
    const QString dxf =
        QStringLiteral("DXF drawing for CAD, in %1 (*.dxf)").arg(QString::fromLatin1(UnitOf(Quantity::Length, m_units).words));
    const QString path = AskFileToSave(this, QStringLiteral("Save Picture"),
                                    {QString::fromLatin1(kPngFilter), QString::fromLatin1(kSvgFilter), dxf},
                                    Caption() + QStringLiteral(".png"));
    if (!path.isEmpty())
        SavePictureTo(path);
}

bool CDrawingPage::SaveReportTo(const QString& path, Paper paper, PaperOrientation orientation)
{
    QString why;
    if (SaveReportPdf(path, paper, orientation, FiledReport(), &why))
        return true;
    ReportSaveFailure(path, why);
    return false;
}

ReportContent CDrawingPage::FiledReport() const
{
    ReportContent report = Report();
    // Report() supplies the content; its title block is replaced by the one in the settings, read
    // afresh for each report.
    report.titleBlock = LastReportChoice(m_calculator).titleBlock;
    return report;
}

void CDrawingPage::OnSaveReport()
{
    const std::optional<ReportChoice> choice = AskReportChoice(this, m_calculator);
    if (!choice)
        return;
    // Called before the file is chosen, because accepting the first dialog has already stored the
    // title block, even if the user cancels the next one.
    Edited();  // the title block is the design's
    const QString path =
        AskFileToSave(this, QStringLiteral("Save Report"), {QString::fromLatin1(kPdfFilter)}, Caption() + QStringLiteral(".pdf"));
    if (!path.isEmpty())
        SaveReportTo(path, choice->PaperIn(m_units), choice->orientation);
}

bool CDrawingPage::PrintReportTo(QPrinter& printer)
{
    // Printing to a PDF file is saving a report on the printer's paper:
    // whole or not at all, and a failure is told like any other save.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Only the paper size and orientation are taken from the printer; ReportPageLayout
        // supplies the rest, as it does below for paper.
        const QPageLayout printerLayout = printer.pageLayout();
        QString why;
        const QString path = printer.outputFileName();
        if (SaveReportPdf(path, ReportPageLayout(printerLayout.pageSize(), printerLayout.orientation()), FiledReport(), &why))
            return true;
        ReportSaveFailure(path, why);
        return false;
    }
    // Worked out from the page size the print dialog left, which may differ from the one chosen
    // with the title block, and set before the painter begins so that the first page has them.
    printer.setPageMargins(ReportPageLayout(printer.pageLayout().pageSize()).margins(), QPageLayout::Millimeter);
    // Every page of the report, on as many sheets as it takes.
    QPainter painter;
    if (painter.begin(&printer)) {
        // The painter's origin is the corner of the printable area, so the rectangle keeps only
        // that area's size, in printer pixels, and starts at 0, 0.
        const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
        PaintReport(painter, QRectF(QPointF(0, 0), paper.size()), FiledReport(), [&printer] { printer.newPage(); });
        if (painter.end())
            return true;
    }
    Messages().ShowMessage(QStringLiteral("Could not print on %1.").arg(printer.printerName()).toStdString());
    return false;
}

void CDrawingPage::OnPrint()
{
    const std::optional<ReportChoice> choice = AskReportChoice(this, m_calculator);
    if (!choice)
        return;
    Edited();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Caption());
    // The paper chosen with the title block, which the print dialog may still change.
    const QPageLayout layout = ReportPageLayout(choice->PaperIn(m_units), choice->orientation);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    QPrintDialog dialog(&printer, this);
    // Cancelling here prints nothing, but the title block accepted earlier stays kept.
    if (dialog.exec() == QDialog::Accepted)
        PrintReportTo(printer);
}
