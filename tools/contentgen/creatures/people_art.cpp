/*
 * Turns person source files into the game's people archive: for each type, one text definition and
 * two sprite sheets. LoadPerson keeps only the base section and flags keepers. BuildPeopleArchive
 * builds a HumanModel from the parameters, poses every animation with PersonFrames and renders
 * each pose into a sheet cell. PersonAnims fixes the order, and PersonDefinition and
 * BuildPeopleArchive walk it the same way, skipping keeper-only entries for guests, so each [NN
 * START] value is the first cell of that animation in the sheet.
 */
#include "people_art.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "contentgen.h"
#include "def_text.h"
#include "draw.h"

namespace creatures {

namespace {
constexpr double kPeopleWalkScreenSpeed = 0.7;  // pixels per game tick
}  // namespace

// Order sets the cell layout: a guest gets 50 frames (standing from 0, looking 4, walking 12,
// pointing 24, photo 30, unhappy 36, eating 42), and a keeper gets 16 more, with cleaning at 50
// and feeding at 58.
const std::vector<PersonAnim>& PersonAnims() {
  static const std::vector<PersonAnim> anims = {
      {1, 4, 0.05, false},  // standing
      {2, 8, 0.07, false},  // looking around
      {3, 12, 0, false},    // walking (speed from the stride)
      {5, 6, 0.06, false},  // watching: pointing
      {6, 6, 0.06, false},  // watching: photo
      {7, 6, 0.08, false},  // unhappy
      {8, 8, 0.07, false},  // eating or drinking
      {9, 8, 0.1, true},    // keeper: cleaning
      {10, 8, 0.08, true},  // keeper: feeding
  };
  return anims;
}

bool LoadPerson(const std::string& path, PersonSource& out, std::string& error) {
  SourceFile src;
  if (!ReadSource(path, src, error)) return false;
  out.stem = std::filesystem::path(path).stem().string();
  out.keys = src.keys[""];
  out.params = src.params[""];
  for (const std::string& k : out.keys)
    if (k.rfind("[CHARACTER TYPE]", 0) == 0 && Trim(k.substr(16)) == "keeper") out.keeper = true;
  return true;
}

double PersonWalkAnimSpeed(const HumanModel& model, double& walkSpeed) {
  // Frames in one walk cycle, matching the walking entry of PersonAnims.
  const int n = 12;
  walkSpeed = 2 * kPeopleWalkScreenSpeed;
  // Returns frames per tick: one cycle covers 2 * WalkDistance() * ratio screen pixels, so it
  // lasts that / 0.7 ticks; with WalkDistance() 10 this gives 8.4 / 15.81, about 0.53.
  return kPeopleWalkScreenSpeed * n / (2 * model.WalkDistance() * cr3::kDiagonalScreenRatio);
}

std::vector<HumanPose> PersonFrames(const HumanModel& model, const PersonAnim& anim, bool, const Params& p) {
  std::vector<HumanPose> out;
  for (int f = 0; f < anim.count; ++f) {
    // t runs over [0, 1) without reaching 1, so a looping cycle does not repeat its first pose.
    const double t = static_cast<double>(f) / anim.count;
    const double w = std::sin(2 * M_PI * t);
    HumanPose q = model.Rest();
    switch (anim.number) {
      case 1:
        q.bodyZ = 0.3 * w;
        q.armSwing[0] = q.armSwing[1] = 2 * w;
        break;
      case 2:
        q.headYaw = 55 * w;
        q.yaw = 12 * w;
        q.headPitch = 4 * std::sin(4 * M_PI * t);
        break;
      case 3:
        model.Walk(q, t);
        break;
      case 5:  // points at the animal
        q.armSwing[0] = 85 + 8 * w;
        q.elbow[0] = 5;
        q.armOut[0] = 4;
        q.headPitch = 6;
        q.mouth = f % 3 == 1 ? 1 : 0.2;
        q.lean = 4;
        break;
      case 6:  // takes a photo, or claps for the little ones
        // The "kid" parameter switches to clapping; fabs(w) gives two claps per cycle.
        if (p.Num("kid", 0) > 0) {
          q.armSwing[0] = q.armSwing[1] = 60;
          q.elbow[0] = q.elbow[1] = 40;
          q.armOut[0] = q.armOut[1] = -8 - 14 * std::fabs(w);
          q.bodyZ = 1.2 * std::fabs(w);
          q.mouth = 1;
        } else {
          q.armSwing[0] = q.armSwing[1] = 70;
          q.elbow[0] = q.elbow[1] = 75;
          q.armOut[0] = q.armOut[1] = -12;
          q.prop = Prop::Camera;
          q.headPitch = 3 * w;
        }
        break;
      case 7:  // unhappy: arms crossed, head shaking, a stamp
        q.armSwing[0] = q.armSwing[1] = 35;
        q.elbow[0] = q.elbow[1] = 105;
        q.armOut[0] = q.armOut[1] = -22;
        q.headYaw = 22 * std::sin(4 * M_PI * t);
        q.headPitch = -8;
        q.lean = 5;
        // Only frame 2 lifts the foot, by 5 % of the height, for a single stamp.
        if (f == 2) q.foot[0].z = model.Height() * 0.05;
        break;
      case 8: {  // eats or drinks
        // lift rises from 0 at t = 0 to 1 at t = 0.5 and falls back, so the hand reaches the mouth
        // mid-cycle and the mouth opens only while lift exceeds 0.7.
        const double lift = 0.5 - 0.5 * std::cos(2 * M_PI * t);
        q.armSwing[0] = 20 + 25 * lift;
        q.elbow[0] = 25 + 105 * lift;
        q.armOut[0] = -5;
        q.prop = p.Num("treat", 0) > 0 ? Prop::Cup : Prop::IceCream;
        q.headPitch = -4 + 6 * lift;
        q.mouth = lift > 0.7 ? 1 : 0;
        break;
      }
      case 9:  // keeper sweeps
        q.prop = Prop::Broom;
        q.lean = 14;
        q.armSwing[0] = 40 + 10 * w;
        q.armSwing[1] = 25 + 10 * w;
        q.elbow[0] = 30;
        q.elbow[1] = 50;
        q.armOut[1] = -18;
        q.propAngle = 28 * w;
        q.yaw = 10 * w;
        break;
      case 10: {  // keeper throws food from a bucket
        const double throwT = std::sin(M_PI * t);
        q.prop = Prop::Bucket;
        q.armSwing[0] = -25 + 130 * throwT;
        q.elbow[0] = 30 - 20 * throwT;
        q.armSwing[1] = 5;
        q.armOut[1] = 12;
        q.elbow[1] = 5;
        // The bucket tips linearly from 0 at t = 0.45 to 1 at t = 0.8; for example, t = 0.625
        // gives 0.5.
        q.propAngle = t > 0.45 && t < 0.8 ? (t - 0.45) / 0.35 : 0;
        q.lean = 6 * throwT;
        break;
      }
      // Numbers without a case keep the rest pose.
      default:
        break;
    }
    out.push_back(q);
  }
  return out;
}

std::string PersonDefinition(const PersonSource& s, const HumanModel& model) {
  std::string t;
  // Source keys are copied verbatim first, each ending in CR LF like every line written here.
  for (const std::string& k : s.keys) t += k + "\r\n";
  t += "[FILE] " + s.stem + "\r\n";
  int start = 0;
  for (const PersonAnim& a : PersonAnims()) {
    if (a.keeperOnly && !s.keeper) continue;
    double speed = a.speed, walk = 0;
    // Only walking takes its speed from the stride, which also sets walk and so emits WALKSPEED.
    if (a.number == 3) speed = PersonWalkAnimSpeed(model, walk);
    const std::string nn = Two(a.number);
    auto key = [&](const char* name, const std::string& value) {
      t.append(1, '[').append(nn).append(1, ' ').append(name).append("] ").append(value).append("\r\n");
    };
    key("START", std::to_string(start));
    key("COUNT", std::to_string(a.count));
    key("ANIMSPEED", Fmt(speed));
    if (walk > 0) key("WALKSPEED", Fmt(walk));
    start += a.count;
  }
  return t;
}

bool BuildPeopleArchive(const std::vector<PersonSource>& types, const std::string& outFile,
                        const std::string& previewDir, std::string& error) {
  cg::ArchiveBuilder ar;
  for (const PersonSource& s : types) {
    HumanModel model(s.params);
    ar.AddText(s.stem + ".txt", PersonDefinition(s, model));
    // Frames are concatenated in the same PersonAnims order, with the same skip rule as
    // PersonDefinition, so frame i is sheet cell i.
    std::vector<HumanPose> frames;
    for (const PersonAnim& a : PersonAnims()) {
      if (a.keeperOnly && !s.keeper) continue;
      std::vector<HumanPose> f = PersonFrames(model, a, s.keeper, s.params);
      frames.insert(frames.end(), f.begin(), f.end());
    }
    for (const char* dir : {"d", "u"}) {
      cg::Sheet sheet(kPersonPattern, kPersonPattern, static_cast<int>(frames.size()), 10);
      cr3::View view;
      // "d" draws at heading 0 and "u" at heading 90; each pose gets its ground shadow first, so
      // the body paints over it.
      view.heading = dir[0] == 'd' ? 0 : 90;
      view.scale = 1;
      view.ox = kPersonGroundX;
      view.oy = kPersonGroundY;
      view.outlineWidth = 1.6;
      for (size_t i = 0; i < frames.size(); ++i)
        sheet.Draw(static_cast<int>(i), [&](cairo_t* cr) {
          cr3::GroundShadow(cr, view, 0, model.Height() * 0.12, model.Height() * 0.12, 0.28);
          cr3::Render(cr, view, model.Build(frames[i]));
        });
      ar.AddImage(s.stem + "_" + dir, sheet);
      if (!previewDir.empty() && dir[0] == 'd') {
        // Close-up of one frame of each animation, three times the size.
        cairo_surface_t* z = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6 * 192, 2 * 192);
        cairo_t* cr = cairo_create(z);
        cairo_set_source_rgb(cr, 0.93, 0.95, 0.9);
        cairo_paint(cr);
        int start = 0, slot = 0;
        for (const PersonAnim& a : PersonAnims()) {
          if (a.keeperOnly && !s.keeper) continue;
          // Walking gets three slots and every other animation one, capped at 12 (a 6 x 2 grid of
          // 192-pixel cells); a keeper fills 11 and a guest 9.
          for (int k = 0; k < (a.number == 3 ? 3 : 1) && slot < 12; ++k, ++slot) {
            cr3::View zv = view;
            // The third walking slot shows frame 8 at heading 90; the first two show frames 0 and
            // 4 at heading 0.
            zv.heading = (a.number == 3 && k == 2) ? 90 : 0;
            zv.scale = 3;
            // Each cell puts the feet at (96, 160) inside its 192 x 192 square.
            zv.ox = (slot % 6) * 192.0 + 96;
            zv.oy = (slot / 6) * 192.0 + 160;
            zv.outlineWidth = 3;
            // Other animations show their middle frame, for example frame 2 of the 4-frame
            // standing cycle.
            const int fi = start + (a.number == 3 ? k * 4 : a.count / 2);
            cr3::Render(cr, zv, model.Build(frames[fi]));
          }
          start += a.count;
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(z, (previewDir + "/person_" + s.stem + "_zoom.png").c_str());
        cairo_surface_destroy(z);
      }
      if (!previewDir.empty())
        cairo_surface_write_to_png(sheet.Surface(),
                                   (previewDir + "/person_" + s.stem + "_" + dir + ".png").c_str());
    }
  }
  // The archive is saved once, after all types are added, and the save result becomes this
  // function's result.
  return ar.Save(outFile, error);
}

}  // namespace creatures
