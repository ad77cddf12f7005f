#include "drawing/picture_file.h"

#include "core/files/output_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QFile>
#include <QSvgGenerator>

#include <cmath>

namespace {
constexpr int kSvgDotsPerInch = 96;
constexpr double kInchesPerMetre = 39.37007874;
}  // namespace

std::optional<PictureFormat> PictureFormatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

QSize PicturePixelSize(PictureFormat format)
{
    const int dpi = format == PictureFormat::Png ? kPngDotsPerInch : kSvgDotsPerInch;
    return QSize(static_cast<int>(std::lround(kPictureWidthInches * dpi)),
                 static_cast<int>(std::lround(kPictureHeightInches * dpi)));
}

bool SavePicture(const QString& path, PictureFormat format, const PaintFunction& paint, QString* why)
{
    const QSize size = PicturePixelSize(format);
    QByteArray bytes;
    if (format == PictureFormat::Png) {
        QImage image(size, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kPngDotsPerInch * kInchesPerMetre));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paint(painter, QRectF(QPointF(0, 0), size));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) {
            if (why)
                *why = writer.errorString();
            return false;
        }
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(kSvgDotsPerInch);
        svg.setTitle(QFileInfo(path).completeBaseName());
        QPainter painter(&svg);
        paint(painter, QRectF(QPointF(0, 0), size));
        painter.end();
    }

    return WriteWholeFile(path, bytes, why);
}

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
