#pragma once
// The end of a start-up measurement: once the first paint of a window has completed, the process
// writes the monotonic clock (nanoseconds) and its peak resident memory so far (KiB, VmHWM) as text to
// its standard output and ends at once, without the shut-down work that is no part of starting. (The
// parent's rusage cannot give the peak: a child started by posix_spawn counts the parent's memory.)

class QWidget;

void ExitAfterFirstPaint(QWidget& AWindow);
