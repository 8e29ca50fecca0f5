// Generator of the world map of the eclipse finder ("World.map"):
//   world_map_generator <node_modules folder> <resources folder>
//
// The land comes from the npm package world-atlas (Natural Earth 1:110m land, public domain), a
// TopoJSON file whose arcs are quantized and delta-encoded. Install it into the scratch folder that is
// never committed:
//   mkdir -p tools/atlas/scratch && cd tools/atlas/scratch && npm install world-atlas@2.0.2
//
// Output: "#" comment lines, then every ring of every land polygon (outer rings and holes alike),
// one "longitude latitude" pair a line in decimal degrees with four decimals, a blank line between
// rings. The map is drawn with the even-odd rule, so holes (the Caspian Sea) stay open. A ring across
// the date line is written continuous, and once more shifted by a turn.
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Point
{
    double Lon = 0, Lat = 0;
};

std::vector<std::vector<Point>> DecodeArcs(const QJsonObject& Topology)
{
    const QJsonObject transform = Topology["transform"].toObject();
    const double sx = transform["scale"].toArray()[0].toDouble(),
                 sy = transform["scale"].toArray()[1].toDouble();
    const double tx = transform["translate"].toArray()[0].toDouble(),
                 ty = transform["translate"].toArray()[1].toDouble();
    std::vector<std::vector<Point>> arcs;
    for (const QJsonValue& arc : Topology["arcs"].toArray()) {
        std::vector<Point> points;
        long long x = 0, y = 0;
        for (const QJsonValue& p : arc.toArray()) {
            x += p.toArray()[0].toInteger();
            y += p.toArray()[1].toInteger();
            points.push_back({x * sx + tx, y * sy + ty});
        }
        arcs.push_back(std::move(points));
    }
    return arcs;
}

std::vector<Point> Ring(const QJsonArray& Indexes, const std::vector<std::vector<Point>>& Arcs)
{
    std::vector<Point> ring;
    for (const QJsonValue& v : Indexes) {
        const int index = v.toInt();
        std::vector<Point> arc = Arcs.at(static_cast<std::size_t>(index >= 0 ? index : ~index));
        if (index < 0) std::reverse(arc.begin(), arc.end());
        for (std::size_t i = ring.empty() ? 0 : 1; i < arc.size(); ++i)
            ring.push_back(arc[i]);
    }
    return ring;
}

void AddGeometry(const QJsonObject& Geometry, const std::vector<std::vector<Point>>& Arcs,
                 std::vector<std::vector<Point>>& Rings)
{
    const QString type = Geometry["type"].toString();
    if (type == "GeometryCollection") {
        for (const QJsonValue& g : Geometry["geometries"].toArray())
            AddGeometry(g.toObject(), Arcs, Rings);
    } else if (type == "Polygon") {
        for (const QJsonValue& r : Geometry["arcs"].toArray())
            Rings.push_back(Ring(r.toArray(), Arcs));
    } else if (type == "MultiPolygon") {
        for (const QJsonValue& polygon : Geometry["arcs"].toArray())
            for (const QJsonValue& r : polygon.toArray())
                Rings.push_back(Ring(r.toArray(), Arcs));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: world_map_generator <node_modules folder> <resources folder>\n");
        return 2;
    }
    try {
        const fs::path source = fs::path(argv[1]) / "world-atlas" / "land-110m.json";
        QFile f(QString::fromStdString(source.string()));
        if (!f.open(QIODevice::ReadOnly)) throw platform::FileError("cannot read " + source.string());
        const QJsonObject topology = QJsonDocument::fromJson(f.readAll()).object();
        const auto arcs = DecodeArcs(topology);
        std::vector<std::vector<Point>> rings;
        AddGeometry(topology["objects"].toObject()["land"].toObject(), arcs, rings);
        // Rings across the date line (Chukotka, Fiji) are made continuous and drawn twice, once a
        // turn to each side, so that no edge spans the whole map.
        std::vector<std::vector<Point>> drawn;
        for (auto ring : rings) {
            double west = 1e9, east = -1e9;
            for (std::size_t i = 1; i < ring.size(); ++i) {
                while (ring[i].Lon - ring[i - 1].Lon > 180)
                    ring[i].Lon -= 360;
                while (ring[i].Lon - ring[i - 1].Lon < -180)
                    ring[i].Lon += 360;
            }
            for (const Point& p : ring) {
                west = std::min(west, p.Lon);
                east = std::max(east, p.Lon);
            }
            drawn.push_back(ring);
            for (const double shift : {-360.0, 360.0}) {
                if ((shift < 0 && east <= 180) || (shift > 0 && west >= -180)) continue;
                auto copy = ring;
                for (Point& p : copy)
                    p.Lon += shift;
                drawn.push_back(copy);
            }
        }
        rings = std::move(drawn);
        std::string out =
            "# The land of the world: Natural Earth 1:110m (public domain), from the npm package "
            "world-atlas 2.0.2.\n# One \"longitude latitude\" pair a line, decimal degrees; a blank "
            "line between rings; drawn with the even-odd rule.\n";
        char line[64];
        for (const auto& ring : rings) {
            out += "\n";
            for (const Point& p : ring) {
                std::snprintf(line, sizeof line, "%.4f %.4f\n", p.Lon, p.Lat);
                out += line;
            }
        }
        platform::SaveFileAtomically(fs::path(argv[2]) / "World.map", out);
        std::printf("%zu rings\n", rings.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
