/*
 * Defines the single process-wide copy, which holds the struct's defaults until something changes
 * it.
 */
#include "config/ProcessSettings.h"

ProcessSettings processSettings;
