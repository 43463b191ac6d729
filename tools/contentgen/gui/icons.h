// The GUI's symbol set: every icon, bubble and button picture is one of these
// symbols drawn into a square box. Symbols are drawn from shapes on a 32-unit
// grid and scaled, so the same symbol reads at 20 px (icon rows) and at 40 px
// (HUD buttons).
#pragma once

#include <cairo.h>

#include "draw.h"

namespace gui {

enum class Sym {
  None,
  Paw,     // species, animals
  Coin,    // money, prices
  Cells,   // cell count, space
  Drop,    // water
  Fence,   // fences, cages
  Bowl,    // food / hunger / fed
  Tag,     // object name
  Shapes,  // object type
  Range,   // reach
  Bolt,    // efficiency
  Leaf,    // habitat item
  Star,    // points
  Male,
  Female,
  Broom,      // keeper work, cleanliness
  Heart,      // health
  Smile,      // morale
  Frown,      // bad morale
  Hourglass,  // age, time
  Tree,       // habitat
  Hearts,     // breeding
  Burger,     // guest food
  Cup,        // drink
  Gift,
  Toilet,
  Flower,      // decorations
  Sparkle,     // excitement
  Eye,         // animals seen
  Binoculars,  // species seen
  Globe,       // continent
  Megaphone,   // advertisement
  ChartUp,     // efficiency label
  Sprout,      // rehabilitation
  Menu,        // main menu
  Hammer,      // construct
  Building,    // zoo objects
  Keeper,      // staff
  Bulldozer,
  Person,        // visitors
  Family,        // a group of guests
  Chart,         // statistics
  Scroll,        // missions
  Shop,          // vendors
  Cage,          // cages
  Wallet,        // finances
  CoinOut,       // expenses
  CoinIn,        // income
  Rock,          // habitat items
  Meat,          // food
  House,         // shelter
  Ball,          // morale items
  Waves,         // water pools
  Path,          // pathways
  Statue,        // decorations
  Tools,         // facilities
  Cross,         // discard
  Shrink,        // shrink cage
  Bubble,        // bubbles toggle
  PersonBubble,  // visitor bubbles
  Lifebuoy,      // rescue
  Play,
  Pause,
  Flask,  // research
  Calendar,
  Clock,
  Arrow,  // generic arrow (rotate below)
  Rotate,
  Move,
  Book,  // compendium
  Sell,
  Pill,     // cure
  Release,  // rehab release
  Stop,
  Check,
  Plus,
  Minus,
  Question,
  Warning,
  Info,
  Skull,  // danger
};

// Draws symbol s filling the box (x, y, size, size). grey draws it desaturated.
void DrawSymbol(cairo_t* cr, Sym s, double x, double y, double size, bool grey = false);

// A round badge (need bubbles): coloured disc with the symbol in white-ish.
void DrawBadge(cairo_t* cr, Sym s, double x, double y, double size, cg::Color ring, bool grey = false);

}  // namespace gui
