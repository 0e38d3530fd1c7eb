#pragma once

namespace quillby::dev {

// Lets the cheats panel start an automation run and the benchmark, which live above it.
void OfferToolsToCheats();

}  // namespace quillby::dev
