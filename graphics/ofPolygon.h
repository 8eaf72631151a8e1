// Free polygons: ofBeginShape, any number of ofVertex, ofEndShape. Filled
// polygons (ofFill) are tessellated with the style's winding rule, so concave
// and self-crossing outlines fill correctly; outlines (ofNoFill) are drawn as
// lines through the vertices. Curves inside a shape add their corners at the
// curve resolution (graphics/ofCurves.h) as vertices of it.
#pragma once

#include "utils/ofVec3f.h"

void ofBeginShape();
void ofVertex(float x, float y);
void ofVertex(const ofVec3f& p);  // z is ignored
// A cubic Bezier from the shape's last vertex to (x, y) through the controls
// (cx0, cy0) and (cx1, cy1). In a shape with no vertex yet, (x, y) is just
// its first vertex.
void ofBezierVertex(float cx0, float cy0, float cx1, float cy1, float x, float y);
void ofBezierVertex(const ofVec3f& c0, const ofVec3f& c1, const ofVec3f& p);
// A quadratic Bezier from the last vertex to (x, y) through the control
// (cx, cy); likewise.
void ofQuadBezierVertex(float cx, float cy, float x, float y);
void ofQuadBezierVertex(const ofVec3f& c, const ofVec3f& p);
// A Catmull-Rom curve through a run of these points: from the fourth on, each
// adds the curve between the two before it, so the first and the last point
// of a run only shape the ends' tangents. Any other vertex ends the run.
void ofCurveVertex(float x, float y);
void ofCurveVertex(const ofVec3f& p);
// A filled polygon is always closed; an outline is closed only when asked.
void ofEndShape(bool close = false);
