/*
 * Builds a scene at the wanted size, encodes it in memory as PNG, SVG or DXF and hands the
 * finished bytes to WriteWholeFile, so a PNG that fails to encode never touches the file. All
 * three formats build their scene in points; only the PNG is then painted into pixels. Failures
 * come back as false, with a reason where the caller passed why.
 */
#include "drawing/picture_file.h"

#include "core/files/output_file.h"
#include "core/scene/dxf_writer.h"
#include "core/scene/svg_writer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kInchesPerMetre = 39.37007874;
constexpr double kPointsPerInch = 72.0;
// Qt's quality 80 is zlib's level 1: a tenth larger than the default, written faster.
constexpr int kPngQuality = 80;
}  // namespace

std::optional<PictureFormat> PictureFormatFor(const QString& path)
{
    // Only the part after the last dot counts, in upper or lower case: plan.v2.PNG is a PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("dxf"))
        return PictureFormat::Dxf;
    return std::nullopt;
}

QSize PictureSize(PictureFormat format)
{
    // A PNG comes to 1500 by 975 pixels, the others to 720 by 468 points.
    const double perInch = format == PictureFormat::Png ? kPngDotsPerInch : kPointsPerInch;
    return QSize(static_cast<int>(std::lround(kPictureWidthInches * perInch)),
                 static_cast<int>(std::lround(kPictureHeightInches * perInch)));
}

bool SavePicture(const QString& path, PictureFormat format, const SceneFunction& build, QString* why,
                 std::optional<QSize> size)
{
    const QSize shown = size.value_or(PictureSize(format));
    QByteArray bytes;
    if (format == PictureFormat::Png) {
        QImage image(shown, QImage::Format_RGB32);
        // QImage keeps dots per metre: 150 an inch become 5906.
        const int dotsPerMetre = static_cast<int>(std::lround(kPngDotsPerInch * kInchesPerMetre));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is encoded.
            QPainter painter(&image);
            // This is 0.48 points a pixel, so 1500 by 975 pixels build the same 720 by 468 scene
            // as an SVG.
            const double points = kPointsPerInch / kPngDotsPerInch;
            PaintScene(painter, QRectF(QPointF(0, 0), shown), build(shown.width() * points, shown.height() * points));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(kPngQuality);
        if (!writer.write(image)) {
            if (why)
                *why = writer.errorString();
            return false;
        }
    } else {
        const Scene scene = build(shown.width(), shown.height());
        const std::string text = format == PictureFormat::Svg ? SceneSvg(scene, QFileInfo(path).completeBaseName().toStdString())
                                                              : SceneDxf(scene);
        bytes = QByteArray::fromStdString(text);
    }
    return WriteWholeFile(path, bytes, why);
}

// Converts the path to the system's file name encoding, and the reason back from the local one,
// around the plain overload.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why)
{
    std::string reason;
    if (WriteWholeFile(QFile::encodeName(path).toStdString(), bytes.constData(), static_cast<std::size_t>(bytes.size()),
                       &reason))
        return true;
    if (why)
        *why = QString::fromLocal8Bit(reason.c_str());
    return false;
}
