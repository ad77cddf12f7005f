#pragma once

#include "app/report_title_dialog.h"
#include "drawing/report.h"
#include "drawing/scene_painter.h"
#include "platform/cproperty_page.h"

class DrawingView;
class QPainter;
class QPrinter;

// A page that shows one of the program's drawings, filling the page, with
// the buttons that take it out of the program. It takes no part in Apply.
class CDrawingPage : public CPropertyPage {
public:
    CDrawingPage(int templateId, ReportCalculator calculator);

    // Writes the drawing to the file, PNG, SVG or DXF by its extension, whole
    // or not at all; on failure the user is told which file and why.
    bool SavePictureTo(const QString& path);
    // The report of what the page draws, as a PDF or on a printer,
    // under the calculator's title block typed last; on failure the user is
    // told why.
    bool SaveReportTo(const QString& path, Paper paper, PaperOrientation orientation = PaperOrientation::Portrait);
    bool PrintReportTo(QPrinter& printer);
    // Whether the page shows a drawing, not only a sentence saying why not.
    virtual bool HasDrawing() const = 0;
    // What the page shows, at a size in points: the drawing, or a sentence.
    virtual Scene SceneAt(double widthPoints, double heightPoints) const = 0;
    // What a CAD file of the page holds: one frame of real lengths. The
    // drawing itself, unless the page shows views in frames of their own.
    virtual Scene CadSceneAt(double widthPoints, double heightPoints) const { return SceneAt(widthPoints, heightPoints); }
    DrawingView* View() const;
    // Draws every length in this system from now on.
    virtual void SetUnitSystem(UnitSystem system) { m_units = system; }

protected:
    void BindHandlers() override;
    virtual QString Description() const = 0;
    virtual ReportContent Report() const = 0;
    ReportContent FiledReport() const;
    // After the page's drawing changed.
    void Redraw();

    UnitSystem m_units = UnitSystem::UsCustomary;

private:
    ReportCalculator m_calculator;
    // One message that names the file and the reason.
    void ReportSaveFailure(const QString& path, const QString& why);
    void OnSavePicture();
    void OnSaveReport();
    void OnPrint();
};


