// Free polygons: ofBeginShape, any number of ofVertex, ofEndShape. Filled
// polygons (ofFill) are tessellated with the style's winding rule, so concave
// and self-crossing outlines fill correctly; outlines (ofNoFill) are drawn as
// lines through the vertices.
#pragma once

void ofBeginShape();
void ofVertex(float x, float y);
// A filled polygon is always closed; an outline is closed only when asked.
void ofEndShape(bool close = false);
