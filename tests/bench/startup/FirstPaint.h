#pragma once
// The end of a start-up measurement: once the first paint of a window has completed, the process
// writes the monotonic clock (nanoseconds, as text) to its standard output and ends at once, without
// the shut-down work that is no part of starting.

class QWidget;

void ExitAfterFirstPaint(QWidget& AWindow);
