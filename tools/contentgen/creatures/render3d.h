// A tiny 3D renderer for creature art: bodies are built from ellipsoids and
// capsules (limbs) in a local frame (x forward, y left, z up, ground at z = 0)
// and projected with the map's own isometric projection (a true orthographic
// view from 30 degrees above, so a step of one map cell is 128 x 64 pixels).
// Parts are painted back to front with a shared dark outline, a soft light from
// the top left and optional surface markings (spots, stripes, patches).
#pragma once

#include <cairo.h>

#include <cmath>
#include <vector>

#include "draw.h"

namespace cr3 {

struct V3 {
  double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline V3 operator*(double s, V3 a) {
  return a * s;
}
inline double Dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Len(V3 a) {
  return std::sqrt(Dot(a, a));
}
inline V3 Norm(V3 a) {
  double l = Len(a);
  return l > 1e-9 ? a * (1.0 / l) : V3{1, 0, 0};
}
// Rotations about the local axes (degrees).
V3 RotZ(V3 v, double deg);  // yaw, positive turns x towards y (to the left)
V3 RotY(V3 v, double deg);  // pitch, positive lifts x towards z (nose up)
V3 RotX(V3 v, double deg);  // roll, positive lifts y towards z

// A surface marking on an ellipsoid, in the ellipsoid's unit-sphere frame.
struct Mark {
  enum Kind { Spot, Band } kind = Spot;
  // Spot: centre direction and angular radius (radians); jagged edge 0..1.
  V3 dir{1, 0, 0};
  double radius = 0.3;
  double jag = 0;
  unsigned seed = 1;
  // Band: the region axis-coordinate t in [t0, t1] around unit axis `axis`
  // (0, 1 or 2), between angles a0..a1 (radians, 0 = towards the next axis);
  // the band edge wobbles by wobble * sin(freq * angle + phase).
  int axis = 0;
  double t0 = -0.1, t1 = 0.1, a0 = 0, a1 = 2 * M_PI;
  double wobble = 0, freq = 2, phase = 0;
  cg::Color color;
};

struct Prim {
  enum Kind { Ellipsoid, Capsule } kind = Ellipsoid;
  // Ellipsoid: centre, three orthonormal axes and radii.
  V3 c;
  V3 ax[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double r[3] = {1, 1, 1};
  // Capsule: segment with a radius at each end.
  V3 p0, p1;
  double r0 = 1, r1 = 1;
  cg::Color color;
  bool outline = true;
  bool shaded = true;
  bool edge = true;      // thin inner edge line after the fill
  double depthBias = 0;  // added to the sort depth (world units)
  std::vector<Mark> marks;
};

inline Prim Ell(V3 c, V3 a0, V3 a1, double r0, double r1, double r2, cg::Color col) {
  Prim p;
  p.kind = Prim::Ellipsoid;
  p.c = c;
  p.ax[0] = Norm(a0);
  p.ax[1] = Norm(a1 - p.ax[0] * Dot(a1, p.ax[0]));
  p.ax[2] = Cross(p.ax[0], p.ax[1]);
  p.r[0] = r0;
  p.r[1] = r1;
  p.r[2] = r2;
  p.color = col;
  return p;
}
inline Prim Ball(V3 c, double r, cg::Color col) {
  return Ell(c, {1, 0, 0}, {0, 1, 0}, r, r, r, col);
}
inline Prim Cap(V3 a, V3 b, double ra, double rb, cg::Color col) {
  Prim p;
  p.kind = Prim::Capsule;
  p.p0 = a;
  p.p1 = b;
  p.r0 = ra;
  p.r1 = rb;
  p.color = col;
  return p;
}

// How the local frame lands on the picture: heading (degrees; 0 = the local x
// axis points to world +y, i.e. screen down-left, 90 = world -x, screen
// up-left), pixel scale and the picture position of the local origin.
struct View {
  double heading = 0;
  double scale = 1;
  double ox = 64, oy = 96;
  bool outline = true;
  double outlineWidth = 2.2;
  cg::Color outlineColor = cg::Rgb(0x2a2118, 0.92);
};

struct Projected {
  double x, y, depth;
};
Projected Project(const View& v, V3 local);
// Ratio of screen pixels to world units for a step along a map diagonal.
constexpr double kDiagonalScreenRatio = 0.790569415;  // sqrt(0.625)

// Paints the parts (already in the local frame) back to front.
void Render(cairo_t* cr, const View& view, const std::vector<Prim>& prims);
// Grows the box x0..x1, y0..y1 (picture pixels) to hold the parts, outline included.
void GrowBounds(const View& view, const std::vector<Prim>& prims, double& x0, double& y0, double& x1,
                double& y1);
// A soft ground shadow: ellipse of radii rx (forward) and ry (sideways) at the origin.
void GroundShadow(cairo_t* cr, const View& view, double cx, double rx, double ry, double alpha);

}  // namespace cr3
