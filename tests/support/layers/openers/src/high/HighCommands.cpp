namespace high {

void RegisterCommands()
{
}

} // namespace high
