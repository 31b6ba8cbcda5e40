#include "graph/DimacsReader.h"

#include "base/BothCores.h"
#include "graph/DimacsLines.h"
#include "graph/GraphFile.h"
#include "graph/ImportFormats.h"
#include "graph/LoadCountPass.h"
#include "graph/TextChunks.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <utility>

namespace {

constexpr bool kJoinsLines = false;

struct DimacsChunk {
    std::uint64_t dataLines = 0; // counted by the first pass
    std::uint64_t dataRead = 0;  // met by the second
    std::uint64_t dataBefore = 0;
    std::uint64_t firstProblemLine = 0; // 0: none; from 1 in the chunk, then in the file
    std::string firstProblemText;
    ChunkProblems problems;
};

// One of the two files and what the passes find in it.
struct DimacsFile {
    std::string path;
    std::string shown;
    std::string_view dataKeyword;
    std::unique_ptr<GraphFile> file;
    std::vector<TextChunk> chunks;
    std::vector<DimacsChunk> work;
    std::vector<ChunkReading> readings;
    std::uint64_t dataLines = 0;
    std::uint64_t problemLine = 0; // where the first problem line is; 0: nowhere
    std::string problemText;
    std::vector<std::string> headProblems;        // of the whole file, noted before its lines'
    std::vector<std::string> problemLineProblems; // noted where the problem line is met

    DimacsFile(std::string path, std::string shown, std::string_view dataKeyword)
        : path(std::move(path)), shown(std::move(shown)), dataKeyword(dataKeyword) {}

    // Opens the file at `path`; empty when it is ready, otherwise the cause.
    std::string Open(const std::string& path) {
        file = std::make_unique<GraphFile>(path);
        return ReadyToRead(*file);
    }

    bool Split(std::uint64_t chunkBytes) {
        const bool split = SplitIntoChunks(*file, chunkBytes, kJoinsLines, chunks);
        work.resize(chunks.size());
        readings.resize(chunks.size(), ChunkReading{!split});
        return split;
    }

    void CountChunk(std::size_t i) {
        StatementReader reader(*file, chunks[i], kJoinsLines);
        DimacsChunk& chunk = work[i];
        std::string_view line;
        while (reader.Next(line)) {
            const DimacsKind kind = ClassifyDimacs(line, dataKeyword);
            chunk.dataLines += kind == DimacsKind::Data;
            if (kind == DimacsKind::Problem && chunk.firstProblemLine == 0) {
                chunk.firstProblemLine = reader.Line();
                chunk.firstProblemText = line;
            }
        }
        chunks[i].lines = reader.LinesRead();
        readings[i].Take(reader);
    }

    // After the first pass: where each chunk's lines and data lines begin, how many data
    // lines there are and where the problem line is.
    void TakeCounts() {
        NumberLines(chunks);
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            DimacsChunk& chunk = work[i];
            chunk.dataBefore = dataLines;
            dataLines += chunk.dataLines;
            if (chunk.firstProblemLine != 0 && problemLine == 0) {
                problemLine = chunks[i].firstLine + chunk.firstProblemLine - 1;
                problemText = chunk.firstProblemText;
            }
        }
    }

    // The second pass over chunk i: take(line, index) takes the data line of that index in
    // the file and gives its problem, if any.
    template <typename Take> void ReadChunk(std::size_t i, Take&& take) {
        StatementReader reader(*file, chunks[i], kJoinsLines);
        DimacsChunk& chunk = work[i];
        std::string_view line;
        while (reader.Next(line)) {
            switch (ClassifyDimacs(line, dataKeyword)) {
            case DimacsKind::Blank:
            case DimacsKind::Comment:
                break;
            case DimacsKind::Problem:
                if (reader.Line() == problemLine) {
                    for (const std::string& problem : problemLineProblems) {
                        chunk.problems.Add(reader.Line(), problem);
                    }
                } else {
                    chunk.problems.Add(reader.Line(), "a second problem line; the first is line " +
                                                          std::to_string(problemLine));
                }
                break;
            case DimacsKind::Data:
                if (std::string problem = take(line, Slot(chunk)); !problem.empty()) {
                    chunk.problems.Add(reader.Line(), std::move(problem));
                }
                ++chunk.dataRead;
                break;
            case DimacsKind::Other:
                chunk.problems.Add(reader.Line(), "a line of this file begins with c, p or " +
                                                      std::string(dataKeyword));
                break;
            }
        }
        readings[i].Take(reader);
    }

    // The index in the file of the chunk's next data line, as the first pass counted it;
    // past them all for one that it did not count.
    static std::uint64_t Slot(const DimacsChunk& chunk) {
        return chunk.dataRead < chunk.dataLines ? chunk.dataBefore + chunk.dataRead : UINT64_MAX;
    }
    bool Counted(std::uint64_t slot) const { return slot < dataLines; }

    // Notes the file's problems in the graph, after those of the whole file; `afterLines`
    // adds those found once every line was read.
    template <typename AfterLines>
    void NoteProblems(ImportedGraph& graph, AfterLines&& afterLines) {
        for (const std::string& problem : headProblems) {
            graph.Problem(shown, 0, problem);
        }
        bool countsDiffer = false;
        for (DimacsChunk& chunk : work) {
            chunk.problems.MoveInto(graph, shown);
            countsDiffer = countsDiffer || chunk.dataRead != chunk.dataLines;
        }
        afterLines();
        NoteTroubleReading(readings, countsDiffer, *file, path, shown, graph);
    }
};

std::string Plural(std::uint64_t count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

// The counts of both problem lines, and the problems they have.
struct ProblemCounts {
    bool graphRead = false;
    bool coordinatesRead = false;
    std::uint64_t vertices = 0;
    std::uint64_t arcs = 0;
    std::uint64_t coordinateVertices = 0;

    void Read(DimacsFile& graph, DimacsFile* coordinates) {
        graphRead =
            graph.problemLine != 0 && ReadGraphProblemLine(graph.problemText, vertices, arcs);
        if (graph.problemLine == 0) {
            graph.headProblems.push_back(std::string("no problem line '") + kGraphProblemForm +
                                         "'");
        } else if (!graphRead) {
            graph.problemLineProblems.push_back(std::string("the problem line reads '") +
                                                kGraphProblemForm + "'");
        } else if (arcs != graph.dataLines) {
            graph.problemLineProblems.push_back(
                "the problem line says " + Plural(arcs, "arc", "arcs") + ", but the file has " +
                Plural(graph.dataLines, "arc line", "arc lines"));
        }
        if (coordinates == nullptr) {
            return;
        }
        DimacsFile& co = *coordinates;
        coordinatesRead =
            co.problemLine != 0 && ReadCoordinatesProblemLine(co.problemText, coordinateVertices);
        if (co.problemLine == 0) {
            co.headProblems.push_back(std::string("no problem line '") + kCoordinatesProblemForm +
                                      "'");
            return;
        }
        if (!coordinatesRead) {
            co.problemLineProblems.push_back(std::string("the problem line reads '") +
                                             kCoordinatesProblemForm + "'");
            return;
        }
        const std::string says =
            "the problem line says " + Plural(coordinateVertices, "vertex", "vertices");
        if (graphRead && coordinateVertices != vertices) {
            co.problemLineProblems.push_back(says + ", but " + graph.shown + " says " +
                                             std::to_string(vertices));
        }
        if (coordinateVertices != co.dataLines) {
            co.problemLineProblems.push_back(
                says + ", but the file has " +
                Plural(co.dataLines, "coordinate line", "coordinate lines"));
        }
    }

    // The vertices that arcs and coordinates may name.
    std::uint64_t VertexRange() const {
        return graphRead ? vertices : coordinatesRead ? coordinateVertices : kUnknownVertices;
    }

    // Whether both files agree with their problem lines and with each other, so that every
    // vertex can have its coordinates and every arc its place.
    bool Agree(const DimacsFile& graph, const DimacsFile& coordinates) const {
        return graphRead && coordinatesRead && vertices == coordinateVertices &&
               arcs == graph.dataLines && coordinates.dataLines == vertices;
    }
};

} // namespace

std::vector<std::string> CoordinatePaths(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::string base = dot == std::string::npos ? path : path.substr(0, dot);
    std::string extension = ".co";
    if (dot != std::string::npos && path.size() - dot == 3) {
        for (std::size_t i = 1; i < 3; ++i) {
            if (std::isupper(static_cast<unsigned char>(path[dot + i]))) {
                extension[i] = static_cast<char>(std::toupper(extension[i]));
            }
        }
    }
    if (extension == ".co") {
        return {base + extension};
    }
    return {base + extension, base + ".co"};
}

void ReadDimacsInChunks(const std::string& path, const std::string& shown, ImportedGraph& graph,
                        std::uint64_t chunkBytes) {
    DimacsFile gr{path, shown, "a"};
    if (const std::string cause = gr.Open(path); !cause.empty()) {
        graph.Problem(shown, 0, "cannot be read: " + cause);
        return;
    }
    // The coordinates under the first of their names that opens, shown as the graph is.
    const std::vector<std::string> coPaths = CoordinatePaths(path);
    const std::vector<std::string> coShown = CoordinatePaths(shown);
    DimacsFile co{coPaths[0], coShown[0], "v"};
    std::string firstCause;
    bool coOpen = false;
    for (std::size_t k = 0; k < coPaths.size() && !coOpen; ++k) {
        const std::string cause = co.Open(coPaths[k]);
        coOpen = cause.empty();
        if (k == 0) {
            firstCause = cause;
        }
        if (coOpen) {
            co.path = coPaths[k];
            co.shown = coShown[std::min(k, coShown.size() - 1)];
        }
    }
    if (!coOpen) {
        gr.headProblems.push_back("no coordinates: " + coShown[0] +
                                  " cannot be read: " + firstCause);
    }
    DimacsFile* coordinates = coOpen ? &co : nullptr;

    // First pass: both files' chunks counted together.
    bool split = gr.Split(chunkBytes);
    if (coOpen) {
        split = co.Split(chunkBytes) && split;
    }
    const std::size_t grChunks = gr.chunks.size();
    const std::size_t coChunks = coOpen ? co.chunks.size() : 0;
    if (split) {
        ShareOut<Nothing>(grChunks + coChunks, [&](Nothing&, std::uint64_t i) {
            i < grChunks ? gr.CountChunk(i) : co.CountChunk(i - grChunks);
        });
    }
    if (NoteTroubleReading(gr.readings, false, *gr.file, gr.path, gr.shown, graph) ||
        (coOpen && NoteTroubleReading(co.readings, false, *co.file, co.path, co.shown, graph))) {
        return;
    }
    gr.TakeCounts();
    if (coOpen) {
        co.TakeCounts();
    }
    ProblemCounts counts;
    counts.Read(gr, coordinates);
    const std::uint64_t vertices = counts.VertexRange();
    const bool keep = coOpen && counts.Agree(gr, co);
    if (keep) {
        if (!graph.Reserve(vertices, gr.dataLines)) {
            return;
        }
    }
    // Which vertices have coordinates, where that can be told: where there are fewer
    // coordinate lines than vertices, some have none in any case.
    std::vector<bool> placed;
    if (coOpen && vertices <= co.dataLines) {
        placed.assign(vertices, false);
    }

    // Second pass: the coordinates in file order, so that a vertex given twice is found
    // where it is given again, beside the arcs in chunks on both cores.
    auto takeArc = [&](std::string_view line, std::uint64_t index) {
        ImportedSide side;
        std::string problem = ReadArc(line, vertices, side);
        if (problem.empty() && keep && gr.Counted(index)) {
            graph.sides[index] = side;
        }
        return problem;
    };
    auto takeCoordinates = [&](std::string_view line, std::uint64_t) {
        VERTEX_ID vertex = kNoVertex;
        ImportedPoint point;
        std::string problem = ReadCoordinates(line, vertices, vertex, point);
        // A vertex whose coordinates are wrong has them all the same: its line says so.
        if (vertex == kNoVertex || placed.empty()) {
            return problem;
        }
        if (placed[vertex]) {
            return "the coordinates of vertex " + std::to_string(vertex + 1ull) +
                   " are given again";
        }
        placed[vertex] = true;
        if (keep && problem.empty()) {
            graph.SetPoint(vertex, point);
        }
        return problem;
    };
    std::atomic<std::size_t> nextArcChunk{0};
    auto readArcs = [&] {
        for (std::size_t i = nextArcChunk++; i < grChunks; i = nextArcChunk++) {
            gr.ReadChunk(i, takeArc);
        }
    };
    RunOnBothCores(
        [&] {
            for (std::size_t i = 0; i < coChunks; ++i) {
                co.ReadChunk(i, takeCoordinates);
            }
            readArcs();
        },
        readArcs);

    gr.NoteProblems(graph, [] {});
    if (coOpen) {
        co.NoteProblems(graph, [&] {
            for (std::uint64_t v = 0; v < placed.size(); ++v) {
                if (!placed[v]) {
                    graph.Problem(co.shown, 0,
                                  "vertex " + std::to_string(v + 1) + " has no coordinates");
                }
            }
        });
    }
    graph.notes.push_back("The weights of the arcs in " + shown +
                          " are not used: every edge weighs the distance between its ends.");
}

void ReadDimacs(const std::string& path, const std::string& shown, ImportedGraph& graph) {
    ReadDimacsInChunks(path, shown, graph, kChunkBytes);
}
