// A header of the model beside the file that includes it.
