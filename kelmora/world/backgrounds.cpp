#include "kelmora/world/backgrounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/covers.h"
#include "common/pixel_finding.h"
#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_drawing.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/tile_set.h"
#include "platform/graphics.h"

std::array<Image, 3> BackGroundImages;
Image FogIMG;
float FogMovement = 0;

BackgroundCopy BackgroundPlacement(float x_offset, float y_offset, int k) {
    BackgroundCopy copy;
    copy.x = FMod(-x_offset / 2.5f, 1024.0f) + 1024 * k;
    copy.y = 400 - y_offset / 2.5f;
    copy.drawn = copy.x > -1024 && copy.x < ScreenWidth && copy.y > -1024 && copy.y < ScreenHeight;
    if (copy.drawn) {
        // The cycle of three images, wrapped so that a camera left of the map's origin also
        // names one of them.
        int index = FloatToInt(FMod(std::floor(x_offset / 2.5f / 1024) + k, 3.0f));
        copy.index = (index % 3 + 3) % 3;
    }
    return copy;
}

bool FogPlacement(float x_offset, float y_offset, int k, int m, float& x, float& y) {
    x = FMod(-x_offset / 2.5f, 512.0f) + 512 * k + FogMovement;
    y = FMod(-y_offset / 2.5f, 512.0f) + 512 * m;
    return x > -512 && x < ScreenWidth && y > -512 && y < ScreenHeight;
}

void StepFog() {
    FogMovement = FogMovement - 0.2f * FPSfactor;
    if (FogMovement < -512) FogMovement = 0;
}

namespace {

// Per tile, whether it has only texels of full alpha.
std::vector<PixelFinding<bool>> opaqueTiles;

// Whether back tile n paints every pixel of its cell with its own texels.
bool OpaqueTile(int n) {
    if (n <= 0 || static_cast<size_t>(n) >= TileImages.size()) return false;
    if (opaqueTiles.size() != TileImages.size()) opaqueTiles.resize(TileImages.size());
    const Image& tile = TileImages[n];
    return opaqueTiles[n].Of(tile, AllOpaque) && HandleAtCorner(tile);
}

// The screen columns, band by band, that the back tiles drawn next (RenderBack, at full alpha
// in the state in force) paint over in full: where a cell's tile is opaque, every pixel whose
// centre lies in the cell takes the tile's texel, the neighbours that bilinear sampling mixes in
// being its own edge. A pixel of margin on every side keeps the vertices' rounding inside.
BandSpans BackTileCover(float x_offset, float y_offset) {
    BandSpans cover;
    if (!DrawsAsIs()) return cover;
    // Per row of cells, its top and its runs of opaque cells as screen columns.
    struct Row {
        float top;
        std::vector<Span> runs;
    };
    std::vector<Row> rows;
    float runStart = 0, runEnd = 0;
    bool inRun = false;
    auto endRun = [&] {
        if (inRun)
            rows.back().runs.push_back({static_cast<int>(std::ceil(runStart - 0.5f)) + 1,
                                        static_cast<int>(std::ceil(runEnd - 0.5f)) - 1});
        inRun = false;
    };
    ForEachVisibleCell(x_offset, y_offset, [&](int tx, int ty, float sx, float sy) {
        if (rows.empty() || rows.back().top != sy) {
            endRun();
            rows.push_back({sy, {}});
        }
        const bool full = OpaqueTile(MapBack(tx, ty));
        if (full && inRun && sx == runEnd) {
            runEnd = sx + TILE_SIZE;
        } else {
            endRun();
            if (full) runStart = sx, runEnd = sx + TILE_SIZE, inRun = true;
        }
    });
    endRun();
    // A band is covered where every row of cells that its rows (and one more on either side)
    // reach is.
    for (int band = 0; band * COVER_BAND < ScreenHeight; band++) {
        const float y0 = static_cast<float>(band * COVER_BAND - 1);
        const float y1 = static_cast<float>((band + 1) * COVER_BAND + 1);
        std::vector<Span> common;
        bool first = true, reached = false;
        for (const Row& r : rows) {
            if (r.top >= y1 || r.top + TILE_SIZE <= y0) continue;
            reached = true;
            if (first) {
                common = r.runs;
                first = false;
                continue;
            }
            std::vector<Span> both;
            for (const Span& a : common)
                for (const Span& b : r.runs)
                    if (std::min(a.x1, b.x1) > std::max(a.x0, b.x0))
                        both.push_back({std::max(a.x0, b.x0), std::min(a.x1, b.x1)});
            common = std::move(both);
        }
        // The rows of cells must reach over the whole band, with no row missing between.
        if (!reached) continue;
        float lo = 1e9f, hi = -1e9f;
        for (const Row& r : rows)
            if (!(r.top >= y1 || r.top + TILE_SIZE <= y0))
                lo = std::min(lo, r.top), hi = std::max(hi, r.top + TILE_SIZE);
        if (lo > y0 || hi < y1) continue;
        for (const Span& s : common) CoverColumns(cover, band, s.x0, s.x1);
    }
    return cover;
}

} // namespace

void ResetBackgrounds() {
    BackGroundImages.fill(Image());
    FogIMG = Image();
    FogMovement = 0;
    opaqueTiles.clear();
}

int RenderFog(float x_offset, float y_offset) {
    // What the back tiles hide of the backgrounds and the fog is not drawn.
    const BandSpans hidden = BackTileCover(x_offset, y_offset);
    for (int k = -1; k <= 1; k++) {
        BackgroundCopy copy = BackgroundPlacement(x_offset, y_offset, k);
        if (copy.drawn) DrawImageOutside(BackGroundImages[copy.index], copy.x, copy.y, hidden);
    }
    StepFog();
    SetAlpha(FogAmount);
    for (int k = -1; k <= 3; k++) {
        for (int m = 0; m <= 2; m++) {
            float x, y;
            if (FogPlacement(x_offset, y_offset, k, m, x, y))
                DrawImageOutside(FogIMG, x, y, hidden);
        }
    }
    SetAlpha(1);
    return 0;
}
