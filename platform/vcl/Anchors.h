#pragma once
// Control anchors: a control keeps its distance to each edge of its parent that it is anchored to while the
// parent is resized. Anchored to both opposite edges it stretches; anchored to neither it keeps its centre
// at the same proportion of the parent.

#include <QFlags>
#include <QSize>

class QWidget;

enum class TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

// Reads an "Anchors" property ("akLeft,akTop,akRight"); raises EConvertError for an unknown name.
TAnchors AnchorsFromText(const QString& AText);

// Keeps every child of AParent that has an "Anchors" property (as a form description sets it) at the
// distances that its current geometry has within ADesignSize, the parent's size when it was designed.
// Children without the property keep their geometry. The parent owns what is installed.
void InstallAnchors(QWidget* AParent, const QSize& ADesignSize);
