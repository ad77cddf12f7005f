#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QRectF;

enum class PictureFormat { Png, Svg };

// The format the file's extension names (.png, .svg), if any.
std::optional<PictureFormat> PictureFormatFor(const QString& path);

using PaintFunction = std::function<void(QPainter&, const QRectF&)>;

// The size a saved picture is drawn at: 10 by 6.5 inches.
constexpr double kPictureWidthInches = 10.0;
constexpr double kPictureHeightInches = 6.5;
constexpr int kPngDotsPerInch = 150;
QSize PicturePixelSize(PictureFormat format);

// Writes the bytes as the whole file, as OutputFile does: a regular file is
// whole or left as it was, a device or pipe is written in place. On
// failure, why gives the system's reason.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why);

// Paints the drawing into the file, which is then whole or not there at all;
// an existing file is replaced. On failure, why says why, in words.
bool SavePicture(const QString& path, PictureFormat format, const PaintFunction& paint, QString* why);
