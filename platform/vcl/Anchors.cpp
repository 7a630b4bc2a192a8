/*
 * Keeps anchored children in place as their parent is resized. InstallAnchors records each direct
 * child's design geometry and Anchors property in a filter that the parent owns. Each Resize of
 * the parent then places every recorded control axis by axis with Place, always from the design
 * geometry, so repeated resizes do not accumulate rounding.
 */
#include "platform/vcl/Anchors.h"

#include "platform/rtl/SysUtils.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct TAnchoredControl {
  QWidget* Control;
  TAnchors Anchors;
  QRect Design;
};

// One axis: the control's position and extent for a parent extent, from their design values.
std::pair<int, int> Place(bool ANear, bool AFar, int APos, int AExtent, int ADesignParent, int AParent)
{
  // Both edges: the extent follows the parent's growth but never drops below 0; extent 100, design
  // parent 400 and parent 350 give 50.
  if (ANear && AFar)
    return {APos, std::max(0, AExtent + AParent - ADesignParent)};
  // Far edge only: the control moves by the growth; position 300, design 400 and parent 500 give
  // 400.
  if (AFar)
    return {APos + AParent - ADesignParent, AExtent};
  // A near edge keeps the design position; a design parent extent of 0 or less also does, so the
  // division below never sees it.
  if (ANear || ADesignParent <= 0)
    return {APos, AExtent};
  // Neither edge: the centre scales with the parent; position 100, extent 50, design 400 and
  // parent 800 put the centre at 250 and the position at 225.
  const double lCentre = (APos + AExtent / 2.0) * AParent / ADesignParent;
  return {static_cast<int>(lCentre - AExtent / 2.0), AExtent};
}

class TAnchorFilter : public QObject {
public:
  TAnchorFilter(QWidget* AParent, const QSize& ADesignSize) : QObject(AParent), FDesignSize(ADesignSize) {}

  void Add(QWidget* AControl, TAnchors AAnchors) { FControls.push_back({AControl, AAnchors, AControl->geometry()}); }

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override
  {
    if (AEvent->type() == QEvent::Resize)
      Arrange(static_cast<QWidget*>(AWatched)->size());
    // Returning false lets the parent still handle its own Resize.
    return false;
  }

private:
  void Arrange(const QSize& ASize) const
  {
    for (const TAnchoredControl& lItem : FControls) {
      const auto [lX, lWidth] =
          Place(lItem.Anchors.testFlag(TAnchorKind::akLeft), lItem.Anchors.testFlag(TAnchorKind::akRight),
                lItem.Design.x(), lItem.Design.width(), FDesignSize.width(), ASize.width());
      const auto [lY, lHeight] =
          Place(lItem.Anchors.testFlag(TAnchorKind::akTop), lItem.Anchors.testFlag(TAnchorKind::akBottom),
                lItem.Design.y(), lItem.Design.height(), FDesignSize.height(), ASize.height());
      lItem.Control->setGeometry(lX, lY, lWidth, lHeight);
    }
  }

  QSize FDesignSize;
  std::vector<TAnchoredControl> FControls;
};

} // namespace

TAnchors AnchorsFromText(const QString& AText)
{
  static const std::pair<const char16_t*, TAnchorKind> CNames[] = {{u"akLeft", TAnchorKind::akLeft},
                                                                   {u"akTop", TAnchorKind::akTop},
                                                                   {u"akRight", TAnchorKind::akRight},
                                                                   {u"akBottom", TAnchorKind::akBottom}};
  TAnchors lAnchors;
  // Parts are trimmed and compared with exact case; an empty text yields no anchors, which centres
  // the control proportionally.
  for (const QString& lPart : AText.split(u',', Qt::SkipEmptyParts)) {
    const QString lName = lPart.trimmed();
    const auto lFound = std::find_if(std::begin(CNames), std::end(CNames),
                                     [&lName](const auto& AEntry) { return lName == AEntry.first; });
    if (lFound == std::end(CNames))
      throw EConvertError("Unknown anchor \"" + lName.toStdString() + "\"");
    lAnchors |= lFound->second;
  }
  return lAnchors;
}

void InstallAnchors(QWidget* AParent, const QSize& ADesignSize)
{
  auto* lFilter = new TAnchorFilter(AParent, ADesignSize);
  // Only direct children present now are recorded; children or properties added later are not
  // arranged.
  for (QWidget* lChild : AParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant lAnchors = lChild->property("Anchors");
    if (lAnchors.isValid())
      lFilter->Add(lChild, AnchorsFromText(lAnchors.toString()));
  }
  AParent->installEventFilter(lFilter);
}
