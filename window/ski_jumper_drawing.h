#pragma once

class QImage;

// The ski jumper of the pixel pictures drawn with smooth lines at any size, for the sizes above
// the largest picture drawn pixel by pixel (64, 128 and 256 pixels on a software centre or a HiDPI
// dock): the same figure in the same colours, without the blocks of an enlarged picture.
QImage paintedSkiJumper(int size);
