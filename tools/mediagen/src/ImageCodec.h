#pragma once
#include <cstdint>
#include <vector>

#include "Raster.h"

namespace vantrel::mediagen {

// PNG with alpha. The encoder is deterministic: the same pixels give the same bytes.
std::vector<uint8_t> encodePng(const Image& image);
// Baseline JPEG without alpha.
std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90);

} // namespace vantrel::mediagen
