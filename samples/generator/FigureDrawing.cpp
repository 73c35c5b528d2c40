/*
 * Draws a small picture picked by words found in a figure's caption. drawFigure insets the box,
 * matches the lowercased caption against the motifs in a fixed order and hands over to one drawing
 * routine; a hash of the caption varies some of the shapes. Neither time nor chance enters, so the
 * same caption and size repeat the same drawing. The Graphics object carries colour and pen width
 * from call to call, so routines set their colour before drawing and put the pen back to 1 after
 * widening it.
 */
#include "samples/generator/FigureDrawing.h"

#include "framework/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace samplebook {

namespace {

constexpr fw::Color kInk = fw::Color::rgb(0x34, 0x49, 0x5E);
constexpr fw::Color kAccent = fw::Color::rgb(0xC0, 0x39, 0x2B);
constexpr fw::Color kBlue = fw::Color::rgb(0x1F, 0x5F, 0xA8);
constexpr fw::Color kGround = fw::Color::rgb(0x8F, 0xBF, 0x7F);
constexpr fw::Color kCloud = fw::Color::rgb(0xFF, 0xFF, 0xFF);
constexpr fw::Color kCloudShade = fw::Color::rgb(0xB8, 0xC4, 0xCE);
constexpr fw::Color kSun = fw::Color::rgb(0xF4, 0xC4, 0x30);

// x and y are the first column and row inside; x + w and y + h are the first ones outside.
struct Box {
    int x, y, w, h;
};

// A number from the caption, so figures of one motif differ from each other.
uint32_t captionHash(std::string_view text) {
    // Unsigned arithmetic wraps modulo 2^32, and the cast below gives the same result whether char
    // is signed or not. Changing the constants would change the figures whose shapes depend on the
    // hash.
    uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Looks for substrings, not whole words: "cumul" also finds "cumulus" and "sun" also finds
// "sunlight". The search minds case, so the caption must already be lowercase.
bool mentions(const std::string& caption, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return caption.find(word) != std::string::npos;
    });
}

// A filled circle, cut to the figure box.
void fillCircle(fw::Graphics& g, const Box& clip, int cx, int cy, int r, fw::Color color) {
    g.setForeColor(color);
    for (int dy = -r; dy <= r; ++dy) {
        const int row = cy + dy;
        if (row < clip.y || row >= clip.y + clip.h)
            continue;
        // Half the chord at this row by Pythagoras: for r = 5 and dy = 3 it is 4, so the row
        // covers the nine pixels from cx - 4 to cx + 4.
        const int half = static_cast<int>(std::lround(std::sqrt(double(r) * r - double(dy) * dy)));
        const int from = std::max(cx - half, clip.x);
        // The end is exclusive, hence the + 1; a row wholly beside the box ends up with to <= from
        // and is skipped.
        const int to = std::min(cx + half + 1, clip.x + clip.w);
        if (to > from)
            g.fillRect(from, row, to - from, 1);
    }
}

void ellipse(fw::Graphics& g, int cx, int cy, int rx, int ry, fw::Color color) {
    g.setForeColor(color);
    constexpr int kSteps = 48;
    // Joins 48 points on the curve by straight lines; the last step ends at a full turn, which
    // closes the outline.
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * std::numbers::pi * i / kSteps;
        const double b = 2 * std::numbers::pi * (i + 1) / kSteps;
        g.drawLine(cx + int(std::lround(rx * std::cos(a))), cy + int(std::lround(ry * std::sin(a))),
                   cx + int(std::lround(rx * std::cos(b))),
                   cy + int(std::lround(ry * std::sin(b))));
    }
}

// Draws a line from the centre in the current colour and pen width. Turns run clockwise from the
// top, since y grows downwards: 0 points up and 0.25 points right.
void radius(fw::Graphics& g, int cx, int cy, int r, double turns) {
    const double a = 2 * std::numbers::pi * turns - std::numbers::pi / 2;
    g.drawLine(cx, cy, cx + int(std::lround(r * std::cos(a))),
               cy + int(std::lround(r * std::sin(a))));
}

void cloud(fw::Graphics& g, const Box& b, int cx, int cy, int size) {
    // The grey puffs go first and sit lower and wider than the white ones painted over them, which
    // leaves a shaded underside. For size 12 the grey side puffs have radius 8 at cy + 4, the
    // white ones radius 6 at cy + 3.
    fillCircle(g, b, cx - size, cy + size / 3, size * 2 / 3, kCloudShade);
    fillCircle(g, b, cx + size, cy + size / 3, size * 2 / 3, kCloudShade);
    fillCircle(g, b, cx, cy, size, kCloud);
    fillCircle(g, b, cx - size, cy + size / 4, size * 2 / 3 - 2, kCloud);
    fillCircle(g, b, cx + size, cy + size / 4, size * 2 / 3 - 2, kCloud);
}

// A pie of three shares (nitrogen, oxygen, the rest), each sector filled in its own colour.
void drawPie(fw::Graphics& g, const Box& b) {
    const int r = std::min(b.w, b.h) / 2 - 6;
    const int cx = b.x + b.w / 2;
    const int cy = b.y + b.h / 2;
    // Running totals, not shares: the sectors take 78, 21 and 1 percent of the turn. The last
    // entry must stay 1.0 to close the pie.
    const double ends[] = {0.78, 0.99, 1.0};
    const fw::Color colors[] = {fw::Color::rgb(0x9D, 0xC3, 0xE6), fw::Color::rgb(0xF2, 0xA6, 0x5A),
                                fw::Color::rgb(0x9A, 0xA5, 0xB1)};
    const auto sectorAt = [&](int dx, int dy) {
        // With dx first and -dy second, atan2 measures clockwise from the top, as radius does, so
        // the fills meet the lines drawn later. The left half comes out negative and is shifted by
        // one turn: dx = -4, dy = -4 gives -0.125, then 0.875, which is sector 1.
        double turns = std::atan2(double(dx), double(-dy)) / (2 * std::numbers::pi);
        if (turns < 0)
            turns += 1;
        int sector = 0;
        while (sector < 2 && turns >= ends[sector])
            ++sector;
        return sector;
    };
    for (int dy = -r; dy <= r; ++dy) {
        const int half = static_cast<int>(std::lround(std::sqrt(double(r) * r - double(dy) * dy)));
        // Each row is painted in runs of equal sector, one fillRect for each run.
        int runStart = -half;
        int runSector = sectorAt(-half, dy);
        for (int dx = -half + 1; dx <= half + 1; ++dx) {
            // One step past the row's end the sector is -1, which differs from every real one and
            // so paints the last run. The loop then ends, so -1 is never used as an index.
            const int sector = dx <= half ? sectorAt(dx, dy) : -1;
            if (sector == runSector)
                continue;
            g.setForeColor(colors[runSector]);
            g.fillRect(cx + runStart, cy + dy, dx - runStart, 1);
            runStart = dx;
            runSector = sector;
        }
    }
    // Lines and outline come after the fills, which would otherwise cover them.
    g.setForeColor(kInk);
    radius(g, cx, cy, r, 0.0);
    for (const double end : ends)
        radius(g, cx, cy, r, end);
    ellipse(g, cx, cy, r, r, kInk);
}

void drawDial(fw::Graphics& g, const Box& b) {
    const int r = std::min(b.w, b.h) / 2 - 8;
    const int cx = b.x + b.w / 2;
    const int cy = b.y + b.h / 2;
    fillCircle(g, b, cx, cy, r, fw::Color::rgb(0xFB, 0xFB, 0xF4));
    ellipse(g, cx, cy, r, r, kInk);
    g.setForeColor(kInk);
    for (int tick = 0; tick <= 10; ++tick) {
        // Eleven ticks span three quarters of a turn, from lower left (tick 0) over the top (tick
        // 5) to lower right (tick 10), leaving the gap at the bottom.
        const double a = std::numbers::pi * (0.75 + 1.5 * tick / 10.0);
        g.drawLine(cx + int(std::lround((r - 12) * std::cos(a))),
                   cy + int(std::lround((r - 12) * std::sin(a))),
                   cx + int(std::lround((r - 3) * std::cos(a))),
                   cy + int(std::lround((r - 3) * std::sin(a))));
    }
    g.setForeColor(kAccent);
    g.setPenWidth(2);
    radius(g, cx, cy, r - 20, 0.1);
    g.setPenWidth(1);
    // Drawn last so that the hub covers the foot of the hand.
    fillCircle(g, b, cx, cy, 4, kInk);
}

void drawMap(fw::Graphics& g, const Box& b, uint32_t hash) {
    const int cy = b.y + b.h / 2;
    const int low = b.x + b.w / 3;
    const int high = b.x + 2 * b.w / 3 + 10;
    for (int ring = 1; ring <= 4; ++ring) {
        // Both sets of rings grow by fixed steps, not with the box: around the low from 24 by 18
        // to 78 by 60 pixels in half-axes.
        ellipse(g, low, cy, 18 * ring + 6, 14 * ring + 4, kInk);
        ellipse(g, high, cy + 6, 16 * ring + 4, 12 * ring + 4, kInk);
    }
    // The hash lets about half the captions have a front; boxes wider than 550 pixels get one
    // regardless.
    if (hash % 2 == 0 || b.w > 550) {
        // A front running down from the low: a line with small teeth.
        g.setForeColor(kBlue);
        g.setPenWidth(2);
        g.drawLine(low, cy, low - 40, b.y + b.h - 14);
        g.setPenWidth(1);
        // The three dots sit at one, two and three quarters of the line: 10 * t is t quarters of
        // its 40 pixels sideways, and the height is divided the same way.
        for (int t = 1; t < 4; ++t)
            fillCircle(g, b, low - 10 * t, cy + (b.y + b.h - 14 - cy) * t / 4, 3, kBlue);
    }
    g.setForeColor(kAccent);
    // A 9 pixel square centred on the low; the one for the high is centred on cy + 6, like its
    // rings.
    g.fillRect(low - 4, cy - 4, 9, 9);
    g.setForeColor(kBlue);
    g.fillRect(high - 4, cy + 2, 9, 9);
}

void drawGraph(fw::Graphics& g, const Box& b, uint32_t hash, bool twoCurves) {
    const int left = b.x + 30;
    const int bottom = b.y + b.h - 24;
    const int right = b.x + b.w - 20;
    const int top = b.y + 18;
    g.setForeColor(kInk);
    g.drawLine(left, top, left, bottom);
    g.drawLine(left, bottom, right, bottom);
    for (int x = left + 40; x < right; x += 40)
        g.drawLine(x, bottom, x, bottom + 4);
    const int points = 9;
    std::vector<int> ys;
    uint32_t state = hash;
    for (int i = 0; i < points; ++i) {
        // A small generator seeded by the caption gives each point its own jitter. The shift below
        // takes higher bits because the low bits of such a generator repeat quickly.
        state = state * 1664525u + 1013904223u;
        // The wave stays between 0.15 and 0.85 and the jitter adds less than 0.1, so after the
        // factor 0.9 each point lies between the axis and the top.
        const double wave = std::sin(i * 0.8 + (hash % 7)) * 0.35 + 0.5;
        const double jitter = ((state >> 16) % 100) / 1000.0;
        ys.push_back(bottom - int((wave + jitter) * (bottom - top) * 0.9));
    }
    const auto curve = [&](fw::Color color, bool inverted) {
        g.setForeColor(color);
        g.setPenWidth(2);
        for (int i = 0; i + 1 < points; ++i) {
            // Multiplying before dividing puts the last of the nine points exactly on right.
            const int x1 = left + (right - left) * i / (points - 1);
            const int x2 = left + (right - left) * (i + 1) / (points - 1);
            // The second curve mirrors the first about mid-height: a point at bottom moves to top
            // and the other way round.
            const int y1 = inverted ? top + bottom - ys[i] : ys[i];
            const int y2 = inverted ? top + bottom - ys[i + 1] : ys[i + 1];
            g.drawLine(x1, y1, x2, y2);
        }
        g.setPenWidth(1);
    };
    curve(kAccent, false);
    if (twoCurves)
        curve(kBlue, true);
}

void drawToolbar(fw::Graphics& g, const Box& b) {
    const int barY = b.y + b.h / 2 - 14;
    g.setForeColor(fw::Color::rgb(0xDD, 0xE6, 0xEE));
    g.fillRect(b.x + 16, barY, b.w - 32, 28);
    g.setForeColor(fw::Color::rgb(0x7A, 0x8F, 0xA3));
    g.drawRect(b.x + 16, barY, b.w - 32, 28);
    g.setForeColor(fw::Color::rgb(0x2B, 0x5C, 0x8A));
    // Buttons are 52 pixels wide in steps of 58, which leaves gaps of 6; three count from the left
    // end and four from the right.
    for (int i = 0; i < 3; ++i)
        g.fillRect(b.x + 26 + i * 58, barY + 5, 52, 18);
    for (int i = 0; i < 4; ++i)
        g.fillRect(b.x + b.w - 26 - (i + 1) * 58, barY + 5, 52, 18);
    g.setForeColor(fw::Color::rgb(0xFF, 0xFF, 0xFF));
    // The white field ends 8 pixels before the leftmost of the four right-hand buttons.
    g.fillRect(b.x + b.w - 26 - 5 * 58 - 10, barY + 5, 60, 18);
}

void drawScene(fw::Graphics& g, const Box& b, const std::string& caption, uint32_t hash) {
    const int horizon = b.y + b.h * 7 / 10;
    g.setForeColor(kGround);
    if (mentions(caption, {"orbit", "earth seen"})) {
        // The curve of the Earth with its thin blue rim.
        const int r = b.w;
        // Both discs are as large as the box is wide, with their centres far below it, so only a
        // shallow arc shows. The blue one tops out at horizon - 20 and the green at horizon - 14,
        // leaving a rim of 6 pixels.
        fillCircle(g, b, b.x + b.w / 2, horizon + r - 20, r, kBlue);
        fillCircle(g, b, b.x + b.w / 2, horizon + r - 14, r, fw::Color::rgb(0x3E, 0x7C, 0x4A));
        return;
    }
    // Hills along the horizon, then the ground below them.
    for (int x = b.x + 1; x < b.x + b.w - 1; ++x) {
        const double t = double(x - b.x) / b.w;
        // One and a half sine waves, from 2 pixels below the horizon to 22 above it; the hash
        // shifts them sideways.
        const int hill = int(12 * std::sin(t * 6.28 * 1.5 + (hash % 5)) + 10);
        g.fillRect(x, horizon - hill, 1, b.y + b.h - 1 - (horizon - hill));
    }
    // What follows is painted over the hills and over each other, so the order decides what lies
    // in front.
    if (mentions(caption, {"sun", "dawn"}))
        fillCircle(g, b, b.x + b.w * 4 / 5, b.y + b.h / 4, std::min(b.w, b.h) / 10, kSun);
    if (mentions(caption, {"sea", "river"})) {
        g.setForeColor(fw::Color::rgb(0x4A, 0x86, 0xC5));
        g.fillRect(b.x + 1, horizon + 6, b.w / 3, b.y + b.h - horizon - 7);
    }
    const int size = std::max(12, b.h / 9);
    const int clouds = mentions(caption, {"cloud", "rain", "storm", "cumul"}) ? 3 : 1;
    // Three clouds stand at 1/7, 3/7 and 5/7 of the width, a single one at 1/3. The middle one of
    // three hangs half a size lower and is half as large again.
    for (int i = 0; i < clouds; ++i)
        cloud(g, b, b.x + b.w * (2 * i + 1) / (2 * clouds + 1), b.y + b.h / 4 + (i % 2) * size / 2,
              size + (i == 1 ? size / 2 : 0));
    if (mentions(caption, {"rain", "shower", "storm"})) {
        g.setForeColor(kBlue);
        const int cx = b.x + b.w * 3 / (2 * clouds + 1);
        for (int i = -3; i <= 3; ++i)
            g.drawLine(cx + i * 8, b.y + b.h / 4 + size * 2, cx + i * 8 - 6, horizon - 4);
    }
    if (mentions(caption, {"fog"})) {
        g.setForeColor(fw::Color::rgb(0xE4, 0xE8, 0xEC));
        // Covers the upper half of the ground and 6 pixels above the horizon, after the clouds and
        // rain so that it veils them.
        g.fillRect(b.x + 1, horizon - 6, b.w - 2, (b.y + b.h - horizon) / 2 + 6);
    }
    if (mentions(caption, {"arrow", "rising", "infrared", "sunlight"})) {
        g.setForeColor(kAccent);
        g.setPenWidth(2);
        // Three arrows at the quarters of the width, each a shaft from just above the horizon to
        // mid-height and two short strokes for the head.
        for (int i = 1; i <= 3; ++i) {
            const int x = b.x + b.w * i / 4;
            g.drawLine(x, horizon - 8, x + 10, b.y + b.h / 2);
            g.drawLine(x + 10, b.y + b.h / 2, x + 4, b.y + b.h / 2 + 8);
            g.drawLine(x + 10, b.y + b.h / 2, x + 14, b.y + b.h / 2 + 10);
        }
        g.setPenWidth(1);
    }
}

} // namespace

void fillVerticalGradient(fw::Graphics& graphics, int x, int y, int width, int height,
                          fw::Color top, fw::Color bottom) {
    for (int row = 0; row < height; ++row) {
        const auto mix = [&](uint8_t a, uint8_t b) {
            // The int difference may be negative, so a channel can also fall. The last row reaches
            // b exactly; from 31 to 141 over 101 rows, row 50 gives 31 + 110 * 50 / 100 = 86. max
            // keeps a height of 1 from dividing by zero and yields the top colour.
            return static_cast<uint8_t>(a + (int(b) - int(a)) * row / std::max(1, height - 1));
        };
        graphics.setForeColor(fw::Color::rgb(mix(top.red, bottom.red), mix(top.green, bottom.green),
                                             mix(top.blue, bottom.blue)));
        graphics.fillRect(x, y + row, width, 1);
    }
}

void drawFigure(fw::Graphics& graphics, std::string_view caption, int x, int y, int width,
                int height) {
    const std::string text = fw::Lowercase(caption);
    // Hashes the caption as written, not the lowercase copy: a change of capitals keeps the motif
    // but may alter its shapes.
    const uint32_t hash = captionHash(caption);
    const Box box{x + 4, y + 4, width - 8, height - 8};
    // After the margin of 4 on each side a box under 48 pixels either way stays empty, as the
    // motifs need some room.
    if (box.w < 40 || box.h < 40)
        return;
    // The first match wins, so the narrow phrase must precede the wide one: "pie chart" would
    // otherwise be caught by "chart" and drawn as a graph. Captions that match nothing get the
    // landscape.
    if (mentions(text, {"pie chart"}))
        drawPie(graphics, box);
    else if (mentions(text, {"dial"}))
        drawDial(graphics, box);
    else if (mentions(text, {"map"}))
        drawMap(graphics, box, hash);
    else if (mentions(text, {"graph", "chart"}))
        drawGraph(graphics, box, hash, mentions(text, {"two curves"}));
    else if (mentions(text, {"tool bar"}))
        drawToolbar(graphics, box);
    else
        drawScene(graphics, box, text, hash);
    graphics.setPenWidth(1);
}

} // namespace samplebook
