/*
 * Gives the one shared string its storage; it starts empty.
 */
#include "Globals.h"

QString Globals::dialogResult;
