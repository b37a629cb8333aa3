#pragma once

#include "profilefile.h"
#include "testtree.h"

// A new test: one grading level and one question with one answer variant, thirteen keys in
// three sections. Its time limit is one second and its variant's points are empty, so it is fit
// to be taken only once it has been filled in.
namespace TestTemplate {

// Makes the file hold the template and nothing else, written in one atomic step; fails with
// AppError "Unable to write to <path>", the file then as it was.
void write(ProfileFile &file);

// The creator's tree of the template.
TestTree tree();

}
