// The decision dialog's pictures: a small scene for every decision, the faces of the region's
// inhabitants who argue about it, their speech bubbles and the dialog's pale ground.
#pragma once

#include "Manifest.h"

#include <QPainter>

namespace pictures {

// style "decision": subject names the scene (see the manifest); some subjects take k=.
void DecisionScene(QPainter& p, const Entry& e);
// style "face": person=1..5, mood=1..3, side=a (facing right, stands left) or b.
void FacePortrait(QPainter& p, const Entry& e);
// style "bubble": side=left (the tail points to the speaker on the left) or right.
void Bubble(QPainter& p, const Entry& e);
// style "dialogground": the pale ground behind the dialog's lines.
void DialogGround(QPainter& p, const Entry& e);

}  // namespace pictures
