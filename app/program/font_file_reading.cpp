#include "app/program/font_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace orv {
namespace {

// FreeType's read call: `count` bytes at `offset` into `buffer`; a count of 0 is a seek,
// which succeeds with 0. Returns the bytes read (fewer only at the end of the file or on
// an error, which FreeType reports as a read error).
unsigned long read_at(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                      unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  const int fd = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

// Called once by FreeType when the face is done with the stream (or failed to open).
void close_stream(FT_Stream stream) {
  close(static_cast<int>(stream->descriptor.value));
  delete stream;
}

FT_Error open_as_freetype_does(FT_Library library, const char* path, FT_Long index,
                               FT_Face* face) {
  FT_Open_Args args{};
  args.flags = FT_OPEN_PATHNAME;
  args.pathname = const_cast<char*>(path);
  return FT_Open_Face(library, &args, index, face);
}

}  // namespace

FT_Error open_face_by_reads(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
  if (path == nullptr) return FT_Err_Invalid_Argument;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return open_as_freetype_does(library, path, index, face);
  struct stat status {};
  auto* stream = new (std::nothrow) FT_StreamRec{};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || stream == nullptr) {
    close(fd);
    delete stream;
    return open_as_freetype_does(library, path, index, face);
  }
  stream->size = static_cast<unsigned long>(status.st_size);
  stream->descriptor.value = fd;
  stream->read = read_at;
  stream->close = close_stream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // On failure FreeType has closed the stream already; the file is then tried as
  // FreeType opens it, which gives its own error for a file that is no font.
  if (FT_Open_Face(library, &args, index, face) == FT_Err_Ok) return FT_Err_Ok;
  return open_as_freetype_does(library, path, index, face);
}

}  // namespace orv

// Takes the place of FreeType's own for the whole program (see the header).
extern "C" FT_Error FT_New_Face(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
  return orv::open_face_by_reads(library, path, index, face);
}
