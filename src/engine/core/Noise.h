// Noise: smooth two-dimensional gradient (Perlin) noise, the same everywhere for the same point.
#pragma once

namespace kelp::Noise {

// In 0..1, 0.5 on every integer lattice point, continuous with a continuous gradient.
float Perlin(float x, float y);
// The same noise repeating every `period` units on both axes (period 1..256), for tiling textures.
float Perlin(float x, float y, int period);

} // namespace kelp::Noise
