#pragma once

#include "core/scene/scene.h"
#include "core/scene/scene_kit.h"

#include <QRectF>
#include <QSizeF>

#include <functional>

class QPainter;

// A scene of the given size in points, built on demand: the drawing of a
// page, at whatever size it is painted or saved.
using SceneFunction = std::function<Scene(double widthPoints, double heightPoints)>;

// The area's size in points on the painter's device.
QSizeF PointsOf(const QPainter& painter, const QRectF& area);

// Paints the scene into the area, which it fills; on the screen, into an
// image, a PDF or a printer alike.
void PaintScene(QPainter& painter, const QRectF& area, const Scene& scene);

// Builds the scene for the area and paints it.
void PaintSceneInto(QPainter& painter, const QRectF& area, const SceneFunction& build);

// The sentence alone, for a page with nothing to draw yet.
