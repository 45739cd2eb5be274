#include "kelmora/world/shadow_lines.h"

#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"

ObjectList<Tshadowlines> shadowlineList;

int Tshadowlines::Create(int x, int y, int x2, int y2) {
    auto line = std::make_shared<Tshadowlines>();
    line->x = x;
    line->y = y;
    line->x2 = x2;
    line->y2 = y2;
    line->xblock = x / 512;
    line->yblock = y / 384;
    shadowlineList.AddLast(line);
    return 0;
}

namespace {

// Solid for a box that does not ask for bridge collisions, at a world point on a cell corner.
bool Solid(int x, int y) {
    return HitBlocking(x / TILE_SIZE, y / TILE_SIZE, 0) != 0;
}

// Every side of a solid inner cell that faces a passable cell.
void AddCellEdges() {
    for (int x = TILE_SIZE; x <= MapWidth * TILE_SIZE - TILE_SIZE; x += TILE_SIZE) {
        for (int y = TILE_SIZE; y <= MapHeight * TILE_SIZE - TILE_SIZE; y += TILE_SIZE) {
            if (!Solid(x, y)) continue;
            if (!Solid(x - TILE_SIZE, y)) Tshadowlines::Create(x, y, x, y + TILE_SIZE);
            if (!Solid(x + TILE_SIZE, y))
                Tshadowlines::Create(x + TILE_SIZE, y, x + TILE_SIZE, y + TILE_SIZE);
            if (!Solid(x, y - TILE_SIZE)) Tshadowlines::Create(x, y, x + TILE_SIZE, y);
            if (!Solid(x, y + TILE_SIZE))
                Tshadowlines::Create(x, y + TILE_SIZE, x + TILE_SIZE, y + TILE_SIZE);
        }
    }
}

int Length(const Tshadowlines& s) {
    return std::abs(s.x - s.x2) + std::abs(s.y - s.y2);
}

// The joining pass walks every pair (A, B) of the list in list order and appends B to A when B
// starts where A ends, is collinear with it and A is shorter than 800 pixels. The same result
// comes from looking up, for A's end, the listed segments that start there, in list order.
class Joiner {
  public:
    explicit Joiner(std::vector<std::shared_ptr<Tshadowlines>> lines) : lines_(std::move(lines)) {
        alive_.assign(lines_.size(), true);
        for (size_t i = 0; i < lines_.size(); i++) starts_[Start(*lines_[i])].insert(i);
    }

    // One pass over all A; true when anything was joined.
    bool Pass() {
        bool joined = false;
        for (size_t a = 0; a < lines_.size(); a++) {
            if (!alive_[a]) continue;
            // The inner walk starts at the list's front and goes on after each joined B.
            size_t from = 0;
            while (Length(*lines_[a]) < 800) {
                size_t b = NextCollinearStart(a, from);
                if (b == lines_.size()) break;
                Append(a, b);
                from = b + 1;
                joined = true;
            }
        }
        return joined;
    }

    std::vector<std::shared_ptr<Tshadowlines>> Alive() const {
        std::vector<std::shared_ptr<Tshadowlines>> out;
        for (size_t i = 0; i < lines_.size(); i++)
            if (alive_[i]) out.push_back(lines_[i]);
        return out;
    }

  private:
    using Point = std::pair<int, int>;
    static Point Start(const Tshadowlines& s) { return {s.x, s.y}; }

    // The first listed segment at or after position from that starts at A's end and is collinear.
    size_t NextCollinearStart(size_t a, size_t from) const {
        const Tshadowlines& A = *lines_[a];
        auto found = starts_.find({A.x2, A.y2});
        if (found == starts_.end()) return lines_.size();
        for (auto it = found->second.lower_bound(from); it != found->second.end(); ++it) {
            const Tshadowlines& B = *lines_[*it];
            if (*it != a && (A.x == B.x2 || A.y == B.y2)) return *it;
        }
        return lines_.size();
    }

    void Append(size_t a, size_t b) {
        Tshadowlines& A = *lines_[a];
        const Tshadowlines& B = *lines_[b];
        A.x2 = B.x2;
        A.y2 = B.y2;
        alive_[b] = false;
        starts_[Start(B)].erase(b);
    }

    std::vector<std::shared_ptr<Tshadowlines>> lines_;
    std::vector<bool> alive_;
    std::map<Point, std::set<size_t>> starts_;
};

void JoinSegments() {
    Joiner joiner(shadowlineList.ToVector());
    while (joiner.Pass()) {}
    shadowlineList.Clear();
    for (auto& line : joiner.Alive()) shadowlineList.AddLast(line);
}

} // namespace

int Tshadowlines::Init() {
    AddCellEdges();
    JoinSegments();
    return 0;
}
