// The peer that the whole program is measured against (scripts/bench-peer): a strong,
// plain C++ program for the same task. It maps the graph file, parses it with
// std::from_chars, builds a boost::compressed_sparse_row_graph holding both directions of
// every edge, runs boost::dijkstra_shortest_paths until the destination is settled, and
// prints the path from start to destination and its total with printf.
//
//   peer_solver FILE FROM TO
//
// Vertices are numbered by the order of their VERTEX2 lines, edges are weighted by the
// distance of their end points, and the total is summed segment by segment along the path,
// as the program does, so that both print the same total for the same path.

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/iterator/counting_iterator.hpp>
#include <boost/iterator/transform_iterator.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Turns one graph file into a shortest path on standard output. ParseFile walks the mapped bytes
// line by line, using SkipBlanks and Parse to read fields into a Parsed record of points and
// end-point pairs. main checks every edge and both search ends against the point count, then
// builds the CsrGraph through lambdas that read those same vectors by reference. It runs Dijkstra
// with StopAtDestination ending the search by exception, then follows the predecessor map back
// from the destination.
struct Point {
    double x, y, z;
};

// The bundled edge property; the search's weight map reads it through a pointer to this member.
struct EdgeWeight {
    double weight;
};

using CsrGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property,
                                                    EdgeWeight, boost::no_property, std::uint32_t>;

// Used both for the edge weights and for the printed total, which is summed again along the path
// rather than read from the distance map.
double Distance(const Point& a, const Point& b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// std::from_chars does not skip leading blanks, so Parse calls this before each field.
const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    return p;
}

// Moves p to where conversion stopped, even on failure; gives false when no number starts there or
// it is out of range for T, so a '-' fails for unsigned types.
template <typename T> bool Parse(const char*& p, const char* end, T& value) {
    p = SkipBlanks(p, end);
    auto [next, error] = std::from_chars(p, end, value);
    p = next;
    return error == std::errc();
}

struct Parsed {
    std::vector<Point> points;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
};

// A line that starts with neither exact prefix is ignored, and so is a line whose fields fail to
// parse; a skipped VERTEX2 line shifts the numbers of every later vertex.
Parsed ParseFile(const char* data, std::size_t size) {
    Parsed parsed;
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        // A last line with no newline ends at the end of the data.
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        std::string_view line(p, lineEnd - p);
        const char* q = p;
        // substr clamps on shorter lines, so a short line simply fails the comparison.
        if (line.substr(0, 8) == "VERTEX2 ") {
            q += 8;
            std::uint32_t id;
            Point point;
            // The id is read only to step past it; the point's number is its place in points.
            if (Parse(q, lineEnd, id) && Parse(q, lineEnd, point.x) && Parse(q, lineEnd, point.y) &&
                Parse(q, lineEnd, point.z)) {
                parsed.points.push_back(point);
            }
        } else if (line.substr(0, 6) == "EDGE2 ") {
            q += 6;
            std::uint32_t from, to;
            if (Parse(q, lineEnd, from) && Parse(q, lineEnd, to)) {
                parsed.edges.emplace_back(from, to);
            }
        }
        p = lineEnd + 1;
    }
    return parsed;
}

struct ReachedDestination {};

// examine_vertex runs when a vertex leaves the queue with its distance final; throwing is how the
// search stops there, and main catches the exception.
struct StopAtDestination : boost::default_dijkstra_visitor {
    std::uint32_t destination;
    explicit StopAtDestination(std::uint32_t to) : destination(to) {}
    template <typename V, typename G> void examine_vertex(V u, const G&) {
        if (u == destination) {
            throw ReachedDestination{};
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE FROM TO\n", argv[0]);
        return 2;
    }
    // Text that is not a number gives 0; the range check below covers values past the last vertex.
    const std::uint32_t from = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const std::uint32_t to = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    int fd = open(argv[1], O_RDONLY);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    // Mapping zero bytes fails, so an empty file gets a null pointer and ParseFile reads nothing.
    void* mapped = size ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    if (size && mapped == MAP_FAILED) {
        std::fprintf(stderr, "cannot map %s\n", argv[1]);
        return 1;
    }
    madvise(mapped, size, MADV_SEQUENTIAL);
    Parsed parsed = ParseFile(static_cast<const char*>(mapped), size);
    munmap(mapped, size);
    close(fd);

    const std::uint32_t vertexCount = static_cast<std::uint32_t>(parsed.points.size());
    const std::size_t edgeCount = parsed.edges.size();
    // The graph is built and the points indexed with these numbers, so every one must be below the
    // point count.
    for (auto& [a, b] : parsed.edges) {
        if (a >= vertexCount || b >= vertexCount) {
            std::fprintf(stderr, "edge %u %u names a missing vertex\n", a, b);
            return 1;
        }
    }
    if (from >= vertexCount || to >= vertexCount) {
        std::fprintf(stderr, "vertex out of range\n");
        return 1;
    }
    // One weight per stored edge; its two directions share it.
    std::vector<double> weights(edgeCount);
    for (std::size_t k = 0; k < edgeCount; ++k) {
        weights[k] =
            Distance(parsed.points[parsed.edges[k].first], parsed.points[parsed.edges[k].second]);
    }
    // Both directions of every edge, without copying them: edge k < E is read forward,
    // edge E + k backward.
    auto end = [&](std::size_t k) {
        // With E = 3, index 4 reads edge 1 with its ends swapped.
        auto [a, b] = parsed.edges[k < edgeCount ? k : k - edgeCount];
        return k < edgeCount ? std::make_pair(a, b) : std::make_pair(b, a);
    };
    auto weight = [&](std::size_t k) {
        return EdgeWeight{weights[k < edgeCount ? k : k - edgeCount]};
    };
    using Index = boost::counting_iterator<std::size_t>;
    // The multi-pass tag lets the constructor walk the ranges more than once; the weight iterator
    // runs in step with the end iterator over indices 0 to 2E.
    CsrGraph graph(boost::edges_are_unsorted_multi_pass,
                   boost::make_transform_iterator(Index(0), end),
                   boost::make_transform_iterator(Index(2 * edgeCount), end),
                   boost::make_transform_iterator(Index(0), weight), vertexCount);

    std::vector<double> distance(vertexCount);
    std::vector<std::uint32_t> previous(vertexCount);
    try {
        boost::dijkstra_shortest_paths(graph, from,
                                       boost::weight_map(get(&EdgeWeight::weight, graph))
                                           .distance_map(boost::make_iterator_property_map(
                                               distance.begin(), get(boost::vertex_index, graph)))
                                           .predecessor_map(boost::make_iterator_property_map(
                                               previous.begin(), get(boost::vertex_index, graph)))
                                           .visitor(StopAtDestination(to)));
    } catch (const ReachedDestination&) {
    }

    // Dijkstra starts each vertex as its own predecessor, so the destination keeping itself means
    // it was never reached; when from equals to the path is that one vertex.
    if (to != from && previous[to] == to) {
        std::printf("No path from %u to %u\n", from, to);
        return 0;
    }
    std::vector<std::uint32_t> path;
    for (std::uint32_t v = to; v != from; v = previous[v]) {
        path.push_back(v);
    }
    path.push_back(from);
    double total = 0.0;
    // path runs from destination to start, so walking it from its last entry prints start first,
    // adding one segment per step.
    for (std::size_t i = path.size() - 1; i > 0; --i) {
        total += Distance(parsed.points[path[i]], parsed.points[path[i - 1]]);
        std::printf("%u -> ", path[i]);
    }
    std::printf("%u\nTotal distance is %lf\n", path[0], total);
    return 0;
}
