#pragma once

#include "drawing/scene_painter.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

enum class PictureFormat { Png, Svg, Dxf };

// The format the file's extension names (.png, .svg, .dxf), if any.
std::optional<PictureFormat> PictureFormatFor(const QString& path);

using PaintFunction = std::function<void(QPainter&, const QRectF&)>;

// The size a saved picture is drawn at: 10 by 6.5 inches, a PNG at 150 dots
// an inch, an SVG or DXF in points.
constexpr double kPictureWidthInches = 10.0;
constexpr double kPictureHeightInches = 6.5;
constexpr int kPngDotsPerInch = 150;
// Pixels of a PNG, points of an SVG or a DXF's drawing.
QSize PictureSize(PictureFormat format);

// Writes the bytes as the whole file, as OutputFile does: a regular file is
// whole or left as it was, a device or pipe is written in place. On
// failure, why gives the system's reason.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why);

// Draws the scene into the file, which is then whole or not there at all;
// an existing file is replaced. size is the PNG's pixels or the SVG's
// points (none: PictureSize). On failure, why says why, in words.
bool SavePicture(const QString& path, PictureFormat format, const SceneFunction& scene, QString* why,
                 std::optional<QSize> size = std::nullopt);
