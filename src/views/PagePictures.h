#pragma once

// The pictures the study pages show, carried with the program and installed
// in the images folder of companyviews, where the pages find them by
// relative names beside the meter pictures the worksheet writes.
namespace PagePictures
{

// Writes every picture that is missing or differs from the one carried;
// false when one could not be written (the pages then lack it).
bool install();

} // namespace PagePictures
