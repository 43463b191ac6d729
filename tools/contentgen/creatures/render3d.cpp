/*
 * Projects ellipsoid and capsule parts from a creature's local frame onto the isometric picture
 * and paints them. A heading gives a Basis that turns local x and y into world directions;
 * ScreenOf and DepthOf then give the picture offset and the nearness to the viewer. Render
 * projects each part to a 2D ellipse or a pair of discs and sorts them far to near. It then paints
 * one shared outline and fills each part with a gradient, its clipped markings and an inner edge.
 * GrowBounds and GroundShadow use the same projection, so they line up with Render.
 */
#include "render3d.h"

#include <algorithm>
#include <numeric>

namespace cr3 {

namespace {
constexpr double kDeg = M_PI / 180.0;
constexpr double kS2 = 0.70710678118654752;  // 1 / sqrt(2)
constexpr double kCos30 = 0.86602540378443865;

struct Basis {
  V3 F, L;  // world directions of local x and y
};
// Heading 0 gives F = (0, 1, 0) and L = (-1, 0, 0); heading 90 gives F = (-1, 0, 0) and L = (0,
// -1, 0).
Basis MakeBasis(double heading) {
  const double h = heading * kDeg;
  V3 F{-std::sin(h), std::cos(h), 0};
  V3 L{-F.y, F.x, 0};
  return {F, L};
}
V3 ToWorld(const Basis& b, V3 p) {
  return b.F * p.x + b.L * p.y + V3{0, 0, p.z};
}
// Screen offset (unscaled) of a world vector.
void ScreenOf(V3 w, double& sx, double& sy) {
  // World +x moves (0.707, 0.354) on screen and world +y moves (-0.707, 0.354), while each unit of
  // z moves up by cos 30, so nearer ground points land lower in the picture.
  sx = (w.x - w.y) * kS2;
  sy = (w.x + w.y) * kS2 * 0.5 - w.z * kCos30;
}
double DepthOf(V3 w) {
  // Dot product with the unit direction towards the viewer, so larger values are nearer.
  return (w.x + w.y) * kS2 * kCos30 + w.z * 0.5;
}

struct Ellipse2 {
  double cx, cy, a, b, angle;  // radii along the rotated axes
};

Ellipse2 ProjectEllipsoid(const View& v, const Basis& bs, const Prim& p) {
  double m[2][3];
  for (int i = 0; i < 3; ++i) {
    V3 w = ToWorld(bs, p.ax[i] * p.r[i]);
    double sx, sy;
    ScreenOf(w, sx, sy);
    m[0][i] = sx * v.scale;
    m[1][i] = sy * v.scale;
  }
  // The unit sphere maps through M (columns are the projected, scaled semi-axes) to an ellipse
  // whose squared radii are the eigenvalues mean ± dev of M·Mᵀ = [[a, b], [b, c]], with its major
  // axis at 0.5·atan2(2b, a − c). A ball of radius 5 at scale 1 gives a = c = 25 and b = 0, a
  // circle of radius 5.
  double a = 0, b = 0, c = 0;
  for (int i = 0; i < 3; ++i) {
    a += m[0][i] * m[0][i];
    b += m[0][i] * m[1][i];
    c += m[1][i] * m[1][i];
  }
  const double mean = (a + c) / 2, dev = std::sqrt(std::max(0.0, (a - c) * (a - c) / 4 + b * b));
  Projected pc = Project(v, p.c);
  Ellipse2 e;
  e.cx = pc.x;
  e.cy = pc.y;
  // The 1e-6 floor keeps each radius above zero for flat parts seen edge-on, such as the ground
  // shadow.
  e.a = std::sqrt(std::max(1e-6, mean + dev));
  e.b = std::sqrt(std::max(1e-6, mean - dev));
  e.angle = 0.5 * std::atan2(2 * b, a - c);
  return e;
}

void EllipsePath(cairo_t* cr, const Ellipse2& e) {
  cairo_matrix_t saved;
  // The unit circle is built under a temporary transform and the matrix is restored, so later
  // strokes keep their width.
  cairo_get_matrix(cr, &saved);
  cairo_translate(cr, e.cx, e.cy);
  cairo_rotate(cr, e.angle);
  cairo_scale(cr, e.a, e.b);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_set_matrix(cr, &saved);
}

struct Disc {
  double x, y, r;
};

void CapsulePath(cairo_t* cr, Disc d0, Disc d1) {
  const double dx = d1.x - d0.x, dy = d1.y - d0.y;
  const double L = std::sqrt(dx * dx + dy * dy);
  cairo_new_sub_path(cr);
  // When one disc lies inside the other, the hull is just the bigger disc; the asin below would
  // also leave its domain there.
  if (L <= std::fabs(d0.r - d1.r) + 1e-6) {
    const Disc& big = d0.r >= d1.r ? d0 : d1;
    cairo_arc(cr, big.x, big.y, big.r, 0, 2 * M_PI);
    cairo_close_path(cr);
    return;
  }
  const double th = std::atan2(dy, dx);
  // phi tilts the outer tangents for unequal radii; equal radii give phi = 0, so the outline is
  // two half circles joined by straight sides.
  const double phi = std::asin((d0.r - d1.r) / L);
  cairo_arc(cr, d0.x, d0.y, d0.r, th + M_PI / 2 + phi, th + 3 * M_PI / 2 - phi);
  cairo_arc(cr, d1.x, d1.y, d1.r, th - M_PI / 2 - phi, th + M_PI / 2 + phi);
  cairo_close_path(cr);
}

void SetColor(cairo_t* cr, cg::Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void AddStop(cairo_pattern_t* p, double at, cg::Color c) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

// Integer mixing hash; spot edges use it to jitter the same way each time for a given mark seed.
unsigned Hash(unsigned x) {
  x ^= x >> 16;
  x *= 0x7feb352d;
  x ^= x >> 15;
  x *= 0x846ca68b;
  x ^= x >> 16;
  return x;
}

struct Ctx {
  const View& v;
  Basis bs;
  V3 viewLocal;  // direction towards the viewer, local frame
};

// Surface point and visibility of the unit-sphere point n of ellipsoid p.
bool SurfacePoint(const Ctx& cx, const Prim& p, V3 n, double& x, double& y) {
  // Point on the ellipsoid for sphere direction n. Its normal is the axes weighted by n / r, with
  // the radii floored at 1e-6 so the division never divides by zero.
  V3 local = p.c + p.ax[0] * (p.r[0] * n.x) + p.ax[1] * (p.r[1] * n.y) + p.ax[2] * (p.r[2] * n.z);
  V3 normal = p.ax[0] * (n.x / std::max(1e-6, p.r[0])) + p.ax[1] * (n.y / std::max(1e-6, p.r[1])) +
              p.ax[2] * (n.z / std::max(1e-6, p.r[2]));
  Projected pr = Project(cx.v, local);
  x = pr.x;
  y = pr.y;
  // The screen position is set even when the point faces away, so spot outlines can run past the
  // silhouette; Render's clip trims them.
  return Dot(normal, cx.viewLocal) > 0;
}

// Unit-sphere point at coordinate t along axis and angle a around it, measured from the next axis:
// axis 2, t = 0, a = 0 gives (1, 0, 0).
V3 AxisPoint(int axis, double t, double a) {
  const double s = std::sqrt(std::max(0.0, 1 - t * t));
  double c[3];
  c[axis] = t;
  c[(axis + 1) % 3] = s * std::cos(a);
  c[(axis + 2) % 3] = s * std::sin(a);
  return {c[0], c[1], c[2]};
}

void DrawMarks(cairo_t* cr, const Ctx& cx, const Prim& p) {
  for (const Mark& m : p.marks) {
    cairo_new_path(cr);
    bool any = false;
    if (m.kind == Mark::Spot) {
      V3 d = Norm(m.dir);
      double x, y;
      // A spot whose centre faces away is skipped as a whole.
      if (!SurfacePoint(cx, p, d, x, y)) continue;
      V3 helper = std::fabs(d.z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0};
      V3 e1 = Norm(Cross(d, helper)), e2 = Cross(d, e1);
      const int n = 14;
      for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        // Each vertex scales the radius by 1 + jag × (a hash value in [-0.5, 0.5]); jag 0.4 keeps
        // it between 0.8 and 1.2 times m.radius.
        const double jag = 1 + m.jag * (((Hash(m.seed * 31 + i) & 1023) / 1023.0) - 0.5);
        const double rr = m.radius * jag;
        V3 q = Norm(d * std::cos(rr) + (e1 * std::cos(a) + e2 * std::sin(a)) * std::sin(rr));
        SurfacePoint(cx, p, q, x, y);
        if (i == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
      any = true;
    } else {
      const int nt = 4;
      // About 40 angle steps per full turn and never fewer than 6: a half turn gives 20.
      const int na = std::max(6, static_cast<int>(40 * (m.a1 - m.a0) / (2 * M_PI)));
      for (int i = 0; i < na; ++i) {
        const double aa = m.a0 + (m.a1 - m.a0) * i / na, ab = m.a0 + (m.a1 - m.a0) * (i + 1) / na;
        const double wa = m.wobble * std::sin(m.freq * aa + m.phase),
                     wb = m.wobble * std::sin(m.freq * ab + m.phase);
        for (int j = 0; j < nt; ++j) {
          auto tAt = [&](double w, int k) {
            // The wobble shifts the whole band along the axis at that angle, and clamping keeps t
            // on the sphere.
            double t = m.t0 + w + (m.t1 - m.t0) * k / nt;
            return std::clamp(t, -1.0, 1.0);
          };
          V3 mid = AxisPoint(m.axis, (tAt(wa, j) + tAt(wa, j + 1)) / 2, (aa + ab) / 2);
          double x, y;
          // Quads whose midpoint faces away are left out, which hides the band's back half.
          if (!SurfacePoint(cx, p, mid, x, y)) continue;
          double qx[4], qy[4];
          SurfacePoint(cx, p, AxisPoint(m.axis, tAt(wa, j), aa), qx[0], qy[0]);
          SurfacePoint(cx, p, AxisPoint(m.axis, tAt(wb, j), ab), qx[1], qy[1]);
          SurfacePoint(cx, p, AxisPoint(m.axis, tAt(wb, j + 1), ab), qx[2], qy[2]);
          SurfacePoint(cx, p, AxisPoint(m.axis, tAt(wa, j + 1), aa), qx[3], qy[3]);
          // Keep every quad in the same winding so the union fills without seams.
          const double area = (qx[1] - qx[0]) * (qy[2] - qy[0]) - (qy[1] - qy[0]) * (qx[2] - qx[0]);
          cairo_new_sub_path(cr);
          if (area >= 0) {
            for (int k = 0; k < 4; ++k) cairo_line_to(cr, qx[k], qy[k]);
          } else {
            for (int k = 3; k >= 0; --k) cairo_line_to(cr, qx[k], qy[k]);
          }
          cairo_close_path(cr);
          any = true;
        }
      }
    }
    if (!any) continue;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, m.color);
    cairo_fill(cr);
  }
}

struct Item {
  const Prim* p;
  double depth;
  Ellipse2 e;
  Disc d0, d1;
};

void ItemPath(cairo_t* cr, const Item& it) {
  if (it.p->kind == Prim::Ellipsoid)
    EllipsePath(cr, it.e);
  else
    CapsulePath(cr, it.d0, it.d1);
}

}  // namespace

V3 RotZ(V3 v, double deg) {
  const double a = deg * kDeg, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
V3 RotY(V3 v, double deg) {
  const double a = deg * kDeg, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}
V3 RotX(V3 v, double deg) {
  const double a = deg * kDeg, c = std::cos(a), s = std::sin(a);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Projected Project(const View& v, V3 local) {
  Basis b = MakeBasis(v.heading);
  V3 w = ToWorld(b, local);
  double sx, sy;
  ScreenOf(w, sx, sy);
  return {v.ox + sx * v.scale, v.oy + sy * v.scale, DepthOf(w)};
}

void Render(cairo_t* cr, const View& view, const std::vector<Prim>& prims) {
  Ctx cx{view, MakeBasis(view.heading), {}};
  const V3 viewWorld{kS2 * kCos30, kS2 * kCos30, 0.5};
  // World direction towards the viewer, in local coordinates; z is shared by both frames.
  cx.viewLocal = {Dot(viewWorld, cx.bs.F), Dot(viewWorld, cx.bs.L), 0.5};

  std::vector<Item> items;
  items.reserve(prims.size());
  for (const Prim& p : prims) {
    Item it{&p, 0, {}, {}, {}};
    V3 anchor = p.kind == Prim::Ellipsoid ? p.c : (p.p0 + p.p1) * 0.5;
    V3 w = ToWorld(cx.bs, anchor);
    // Sort on the ground-plane depth: parts beside each other overlap the
    // way they stand, whatever their height.
    it.depth = (w.x + w.y) * kS2 + w.z * 0.02 + p.depthBias;
    if (p.kind == Prim::Ellipsoid) {
      it.e = ProjectEllipsoid(view, cx.bs, p);
    } else {
      Projected a = Project(view, p.p0), b = Project(view, p.p1);
      it.d0 = {a.x, a.y, p.r0 * view.scale};
      it.d1 = {b.x, b.y, p.r1 * view.scale};
    }
    items.push_back(it);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.depth < b.depth; });

  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (view.outline) {
    // One shared outline around the whole creature.
    cairo_new_path(cr);
    for (const Item& it : items)
      if (it.p->outline) ItemPath(cr, it);
    SetColor(cr, view.outlineColor);
    cairo_set_line_width(cr, view.outlineWidth);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Stroking then filling the union leaves only the outer half of the line visible once the
    // parts are filled on top, and the winding rule stops overlaps from cutting holes.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  for (const Item& it : items) {
    const Prim& p = *it.p;
    cg::Color base = p.color;
    cairo_new_path(cr);
    ItemPath(cr, it);
    cairo_pattern_t* pat = nullptr;
    if (p.shaded && p.kind == Prim::Ellipsoid) {
      // Highlight towards the top left, expressed in the ellipse's unit space.
      const double ox = -0.33 * it.e.a - 0.1 * it.e.b, oy = -0.42 * std::max(it.e.a, it.e.b);
      const double ca = std::cos(-it.e.angle), sa = std::sin(-it.e.angle);
      // Rotating by -angle and dividing by the radii maps the pixel offset into the unit circle
      // the gradient is drawn in.
      const double ux = (ox * ca - oy * sa) / it.e.a, uy = (ox * sa + oy * ca) / it.e.b;
      double hx = ux, hy = uy;
      const double hl = std::sqrt(hx * hx + hy * hy);
      if (hl > 0.6) {
        hx *= 0.6 / hl;
        hy *= 0.6 / hl;
      }
      pat = cairo_pattern_create_radial(hx, hy, 0, 0, 0, 1.0);
      const double big = std::max(it.e.a, it.e.b) > 14 * view.scale ? 0.7 : 1.0;  // big parts: gentler
      AddStop(pat, 0, cg::Lighter(base, 0.22 * big));
      AddStop(pat, 0.55, base);
      AddStop(pat, 1, cg::Darker(base, 0.25 * big));
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, it.e.cx, it.e.cy);
      cairo_matrix_rotate(&m, it.e.angle);
      cairo_matrix_scale(&m, it.e.a, it.e.b);
      cairo_matrix_invert(&m);
      cairo_pattern_set_matrix(pat, &m);
    } else if (p.shaded) {
      double dx = it.d1.x - it.d0.x, dy = it.d1.y - it.d0.y;
      double l = std::sqrt(dx * dx + dy * dy);
      double nx = l > 1e-6 ? -dy / l : 0, ny = l > 1e-6 ? dx / l : -1;
      // The screen normal is turned to point up or left (nx + ny ≤ 0), so the light stop sits
      // towards the top left. A vertical segment gets light on its left, and a zero-length one
      // points up.
      if (nx + ny > 0) {
        nx = -nx;
        ny = -ny;
      }
      const double r = std::max(it.d0.r, it.d1.r);
      const double mx = (it.d0.x + it.d1.x) / 2, my = (it.d0.y + it.d1.y) / 2;
      pat = cairo_pattern_create_linear(mx + nx * r, my + ny * r, mx - nx * r, my - ny * r);
      AddStop(pat, 0, cg::Lighter(base, 0.18));
      AddStop(pat, 0.5, base);
      AddStop(pat, 1, cg::Darker(base, 0.22));
    }
    if (pat) {
      cairo_set_source(cr, pat);
    } else {
      SetColor(cr, base);
    }
    // fill_preserve keeps the part's path for the clip and the edge stroke.
    cairo_fill_preserve(cr);
    if (pat) cairo_pattern_destroy(pat);
    if (!p.marks.empty()) {
      cairo_save(cr);
      // Marks are clipped to the part's silhouette. The clip consumes the path and DrawMarks
      // replaces it, so the path is rebuilt after the restore.
      cairo_clip(cr);
      DrawMarks(cr, cx, p);
      cairo_restore(cr);
      cairo_new_path(cr);
      ItemPath(cr, it);
    }
    if (p.outline && p.edge) {
      SetColor(cr, cg::WithAlpha(cg::Darker(base, 0.45), 0.5 * base.a));
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
    } else {
      // Without an edge, the path is cleared so it does not carry into the next part.
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
}

void GrowBounds(const View& view, const std::vector<Prim>& prims, double& x0, double& y0, double& x1,
                double& y1) {
  Basis bs = MakeBasis(view.heading);
  const double o = view.outline ? view.outlineWidth / 2 : 0;
  for (const Prim& p : prims) {
    if (p.kind == Prim::Ellipsoid) {
      Ellipse2 e = ProjectEllipsoid(view, bs, p);
      const double c = std::cos(e.angle), s = std::sin(e.angle);
      // Half extents of a rotated ellipse; at angle 0 they are a and b, plus half the outline
      // width.
      const double hx = std::sqrt(e.a * e.a * c * c + e.b * e.b * s * s) + o;
      const double hy = std::sqrt(e.a * e.a * s * s + e.b * e.b * c * c) + o;
      x0 = std::min(x0, e.cx - hx);
      x1 = std::max(x1, e.cx + hx);
      y0 = std::min(y0, e.cy - hy);
      y1 = std::max(y1, e.cy + hy);
    } else {
      // A capsule's box is the box of its two end discs, which also holds the tangent sides
      // between them.
      for (int k = 0; k < 2; ++k) {
        Projected q = Project(view, k == 0 ? p.p0 : p.p1);
        const double r = (k == 0 ? p.r0 : p.r1) * view.scale + o;
        x0 = std::min(x0, q.x - r);
        x1 = std::max(x1, q.x + r);
        y0 = std::min(y0, q.y - r);
        y1 = std::max(y1, q.y + r);
      }
    }
  }
}

void GroundShadow(cairo_t* cr, const View& view, double cx, double rx, double ry, double alpha) {
  Basis bs = MakeBasis(view.heading);
  Prim p = Ell({cx, 0, 0}, {1, 0, 0}, {0, 1, 0}, rx, ry, 0.001, cg::Rgb(0));
  Ellipse2 e = ProjectEllipsoid(view, bs, p);
  cairo_save(cr);
  cairo_new_path(cr);
  EllipsePath(cr, e);
  // The gradient fades from alpha at the centre, through 0.7 alpha at 0.6, to clear at the rim,
  // and is mapped onto the ellipse the same way as the part highlights.
  cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0.1, 0.08, 0.05, alpha);
  cairo_pattern_add_color_stop_rgba(pat, 0.6, 0.1, 0.08, 0.05, alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0.1, 0.08, 0.05, 0);
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, e.cx, e.cy);
  cairo_matrix_rotate(&m, e.angle);
  cairo_matrix_scale(&m, e.a, e.b);
  cairo_matrix_invert(&m);
  cairo_pattern_set_matrix(pat, &m);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  cairo_restore(cr);
}

}  // namespace cr3
