// Shapes in 3D, centred on a point and drawn with normals (so light falls on
// them), filled or as their wireframe as ofFill/ofNoFill say; the depth test;
// and the sphere's resolution. Touches the current renderer and this
// module's meshes, made once per resolution.
#pragma once

// The depth test: nearer shapes hide farther ones whatever the drawing
// order; off by default. Each frame's clear empties the depth buffer.
void ofEnableDepthTest();
void ofDisableDepthTest();

// A cube of side size; a box of width, height and depth.
void ofDrawBox(float x, float y, float z, float size);
void ofDrawBox(float x, float y, float z, float width, float height, float depth);
// A sphere of radius r, of ofSetSphereResolution rings and segments.
void ofDrawSphere(float x, float y, float z, float radius);
// A cone standing on its base: the base's centre below (x, y, z) by half the
// height along y, the tip above; a cylinder likewise, both of the sphere's
// resolution around.
void ofDrawCone(float x, float y, float z, float radius, float height);
void ofDrawCylinder(float x, float y, float z, float radius, float height);
// A width x height rectangle in the plane z through (x, y, z), facing +z.
void ofDrawPlane(float x, float y, float z, float width, float height);

// Rings and segments of spheres, cones and cylinders: 3 to 256 (20 by default).
void ofSetSphereResolution(int resolution);
int ofGetSphereResolution();
