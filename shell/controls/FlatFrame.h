#pragma once
// The frame of the flat combo box and memo: flat in the dialog colour while
// the control has neither the focus nor the mouse, sunken otherwise. Drawn
// by a child widget over the control's edges, so the control paints as usual.
#include "platform/vcl/Graphics.h"

#include <functional>

class QWidget;
class QPainter;

// Draws the frame on a painter covering a control of that size.
void DrawFlatFrame(QPainter& p, int width, int height, bool raised);

// Puts the frame over the widget; raised() is asked at every paint. The
// overlay lives as a child of the widget.
QWidget* AttachFlatFrame(QWidget* widget, std::function<bool()> raised);
