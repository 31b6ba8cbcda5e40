#pragma once

#include <cstdint>

struct GeometryLayer;

// Large geometry is drawn in slices of about this long, with a question to the window after
// each, so that the window answers its keys and its close button while a heavy picture is
// drawn.
constexpr double kSliceSeconds = 0.04;
// Slice sizes in entries: the first guess, and the bounds of what the measured rate sets.
// Always even, so that a slice of a line list holds whole lines.
constexpr std::uint32_t kFirstSliceEntries = 1u << 15;
constexpr std::uint32_t kMinSliceEntries = 1u << 10;
constexpr std::uint32_t kMaxSliceEntries = 1u << 30;

// The size of the next slice, after a slice of `drawn` entries (the current size being
// `current`) took `seconds`: about kSliceSeconds' worth, at most twice the current size.
std::uint32_t NextSliceEntries(std::uint32_t current, std::uint32_t drawn, double seconds);

// How far one picture has got with its edges and points, and what that took.
struct FrameProgress {
    std::uint64_t geometryEntries = 0; // edge and point entries this picture draws
    std::uint64_t drawnEntries = 0;    // of those, drawn so far
    double geometrySeconds = 0.0;      // how long they took
    bool measuring = true;             // the slices drawn now are edges or points

    // What the whole of the picture's edges and points would take, judged from the part drawn.
    double EstimatedGeometrySeconds() const;
};

// The question that drawing asks after every slice: go on with this picture? Whoever runs
// the window answers it, given the picture's progress; drawing itself knows nothing of
// events. Without an answer the picture is drawn to its end.
class KeepDrawing {
  public:
    KeepDrawing() = default;
    // `answer(progress)` says whether to go on; it must outlive the drawing.
    template <typename Answer>
    KeepDrawing(const Answer& answer)
        : answer_(&answer), ask_([](const void* answer, const FrameProgress& frame) {
              return static_cast<bool>((*static_cast<const Answer*>(answer))(frame));
          }) {}

    bool operator()(const FrameProgress& frame) const { return !ask_ || ask_(answer_, frame); }

  private:
    const void* answer_ = nullptr;
    bool (*ask_)(const void*, const FrameProgress&) = nullptr;
};

// Draws `layer` as primitives of `type` in slices of about a frame's time, each finished
// before `keepDrawing` is asked, and learns the slice size into `sliceEntries`; false when
// the picture was given up.
bool DrawInSlices(const GeometryLayer& layer, int type, FrameProgress& frame,
                  std::uint32_t& sliceEntries, const KeepDrawing& keepDrawing);
