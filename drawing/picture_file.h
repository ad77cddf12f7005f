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

// Writes the bytes as the whole file, or leaves no file (an existing one is
// replaced only when the new one is complete). On failure, why says why.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why);

// Paints the drawing into the file, which is then whole or not there at all;
// an existing file is replaced. On failure, why says why, in words.
bool SavePicture(const QString& path, PictureFormat format, const PaintFunction& paint, QString* why);
