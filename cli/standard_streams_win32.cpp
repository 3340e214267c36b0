#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "standard_streams.h"

namespace tavlora::cli {
namespace {

// A program started without one of its standard handles has a C stream
// with no descriptor (or no handle) behind it; it gets the null device.
bool OccupyIfClosed(std::FILE* stream, const char* mode) {
    const int descriptor = _fileno(stream);
    if (descriptor >= 0) {
        const intptr_t handle = _get_osfhandle(descriptor);
        if (handle != -1 && handle != -2) return false;
    }
    if (std::freopen("NUL", mode, stream) != nullptr) _setmode(_fileno(stream), _O_BINARY);
    return true;
}

}  // namespace

StandardStreamState OpenClosedStandardStreams() {
    StandardStreamState state;
    state.inputClosed = OccupyIfClosed(stdin, "rb");
    state.outputClosed = OccupyIfClosed(stdout, "wb");
    state.errorClosed = OccupyIfClosed(stderr, "wb");
    return state;
}

std::optional<FileIdentity> RegularFileIdentity(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) == 0) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace tavlora::cli
