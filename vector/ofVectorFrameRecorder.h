// The vector back-end's side of ofSaveFrame (graphics/ofVectorOutput.h): a
// vector renderer in front of the current one, written to .svg or .pdf.
// Touches the registered vector output.
#pragma once

// Registers the SVG and PDF writers as ofSaveFrame's vector output; called
// by whoever sets up a window. Calling it again changes nothing.
void ofUseVectorFiles();
