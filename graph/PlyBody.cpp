/*
 * Builds the problem texts the body readers share: an end that comes too soon, and bytes or lines
 * left over.
 */
#include "graph/PlyBody.h"

#include "graph/ImportedGraph.h"

std::string EndsEarlyProblem(const PlyElement& element, std::uint64_t instance, bool within) {
    return std::string("the file ends ") + (within ? "within " : "before ") + element.name + " " +
           std::to_string(instance) + ", of the " + std::to_string(element.count) +
           " that the header declares";
}

std::string SurplusProblem(std::uint64_t count, const char* unit) {
    // A count of 1 reads "follows"; any other count adds an s to both words, as in "2 bytes
    // follow".
    return std::to_string(count) + " " + unit + (count == 1 ? " follows" : "s follow") +
           " the last element that the header declares";
}
